// A sound effect resource: the decoded samples of one sound file, read through
// the archive reader (mod directory, plain file, then "data.vfs"). The sound
// player plays it and keeps its bookkeeping here.
#pragma once

#include "ResourceManager/IResource.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <optional>
#include <string>

namespace System {
namespace Resource {

class CSound : public IResource
{
public:
    std::string GetType() override { return "sf::Sound"; }
    bool Load(ResourceParams& params) override;
    void Drop() override { delete this; }

    // Without a sound device none: the file is only checked.
    std::optional<sf::SoundBuffer> mBuffer;
    // Seconds on the sound player's clock when it last started this sound.
    float mLastStart = -6000.0f;
    // Seconds, from the "period" parameter.
    float mPeriod = 0.5f;
    // The "name" parameter: the sound player's key into its sound descriptions.
    std::string mFileName;
};

}  // namespace Resource
}  // namespace System
