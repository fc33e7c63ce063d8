// A font resource, named by its file path, a colon and a character size. The
// fonts are size-independent, so the size (or a "charsize" parameter) is
// accepted and ignored; each size is still its own cache entry. Texts hold it
// through safe pointers, which read null once the cache drops it.
#pragma once

#include "ResourceManager/IResource.h"
#include "Utils/Memory/CSafePtrable.h"

#include <SFML/Graphics/Font.hpp>
#include <string>

namespace System {
namespace Resource {

class CFont : public IResource, public sf::Font, public Memory::CSafePtrable<CFont>
{
public:
    std::string GetType() override { return "sf::Font"; }
    // Cuts "name" at its last colon, leaving the bare file path in the parameters.
    bool Load(ResourceParams& params) override;
    void Drop() override { delete this; }
};

}  // namespace Resource
}  // namespace System
