// An image resource: the file's bytes, checked by one decoding at load, the
// texture made from them when the image is first drawn, the pixels only for
// the few that read them (tile blending), and the link to the atlas of the
// same stem that cuts the image into numbered rectangles. So an image the
// player never sees costs its compressed bytes, and a drawn one a single copy.
// Owned by the cache; users hold it through safe pointers, which read null
// once the cache drops it.
#pragma once

#include "ResourceManager/IResource.h"
#include "Utils/Memory/CSafePtrable.h"
#include "Utils/Rect.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <cstddef>
#include <memory>
#include <string>

namespace System {
namespace Resource {

class CImageAtlas;

class CImage : public IResource, public Memory::CSafePtrable<CImage>
{
public:
    CImage();
    std::string GetType() override { return "sf::Image"; }
    // Reads the bytes through the archive reader and decodes them once, so a
    // broken file fails here rather than at its first draw.
    bool Load(ResourceParams& params) override;
    void Drop() override;

    // Rectangle index of the atlas; a negative index, or one the atlas does
    // not cover, gives the whole image (the latter warned once per image).
    const IntRect& GetRect(int index);
    void LoadAtlas(CImageAtlas* atlas);
    static void MetaNotify();

    // Pixels wide and high; the name follows sf::Image, which images once were.
    sf::Vector2u getSize() const { return mSize; }
    // Decoded on the first call and kept from then on.
    const sf::Image& GetPixels();
    // Made on the first call, which needs an OpenGL context (the window's, at
    // draw time); null under --resource-check or when it cannot be made.
    const sf::Texture* GetTexture() const;
    CImageAtlas* GetAtlas() const { return mAtlas; }

    // Set by --resource-check: files are found, read and decoded, so broken
    // ones count, but get no texture and no atlas.
    static bool dontLoadDataHack;
    static bool metaNotified;

private:
    friend class CImageAtlas;
    void ClaimAtlas();

    IntRect mRect;
    CImageAtlas* mAtlas;
    bool mWarned;
    sf::Vector2u mSize;
    std::unique_ptr<char[]> mBytes;
    std::size_t mByteCount;
    std::unique_ptr<sf::Image> mPixels;
    mutable std::unique_ptr<sf::Texture> mTexture;
    // A texture that failed once is not tried again every frame.
    mutable bool mTextureFailed;
};

}  // namespace Resource
}  // namespace System
