// The texture a line effect draws with: the resource cache's own texture of
// the image, so every bolt and beam of one image shares one texture and none
// makes or leaks its own.
#pragma once

#include "Utils/Memory/CSafePtr.h"

#include <string>

namespace sf {
class Texture;
}
namespace System {
namespace Resource {
class CImage;
}
}  // namespace System

class LineTexture
{
public:
    explicit LineTexture(const std::string& image);

    // Null when the image did not load or the cache has dropped it: the line
    // is then drawn untextured.
    const sf::Texture* Get() const;

private:
    Memory::CSafePtr<System::Resource::CImage> mImage;
};

namespace sf {
class RenderWindow;
class VertexArray;
}  // namespace sf

// Quads with texture coordinates in 0..1 of the texture, or untextured when
// there is none; alpha-blended under the window's current (the camera's) view.
void DrawLineQuads(sf::RenderWindow& window, sf::VertexArray& quads, const sf::Texture* texture);
