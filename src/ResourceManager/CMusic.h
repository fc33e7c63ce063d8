// A music resource: a stream opened on one music file (the mod directory's
// copy first), never read from the archive. The music player plays it.
#pragma once

#include "ResourceManager/IResource.h"

#include <SFML/Audio/Music.hpp>
#include <optional>
#include <string>

namespace System {
namespace Resource {

class CMusic : public IResource
{
public:
    std::string GetType() override { return "sf::Music"; }
    // "volume": a fraction, "100" written in when missing; "loop": exactly "true" loops.
    bool Load(ResourceParams& params) override;
    void Drop() override { delete this; }

    // Without a sound device there is no stream: the file is only checked.
    bool HasStream() const { return mMusic.has_value(); }
    sf::Music& GetStream() { return *mMusic; }

private:
    std::optional<sf::Music> mMusic;
};

}  // namespace Resource
}  // namespace System
