// An image resource: the decoded pixels (kept for thumbnails, tile blending
// and raw textures), their texture, and the link to the atlas of the same
// stem that cuts the image into numbered rectangles. Owned by the cache.
#pragma once

#include "ResourceManager/IResource.h"
#include "Utils/Rect.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <memory>
#include <string>

namespace System {
namespace Resource {

class CImageAtlas;

class CImage : public IResource, public sf::Image
{
public:
    CImage();
    std::string GetType() override { return "sf::Image"; }
    // Reads the bytes through the archive reader; the texture needs an OpenGL
    // context, so the window exists before images load.
    bool Load(ResourceParams& params) override;
    void Drop() override;

    // Rectangle index of the atlas; a negative index, or one the atlas does
    // not cover, gives the whole image (the latter warned once per image).
    const IntRect& GetRect(int index);
    void LoadAtlas(CImageAtlas* atlas);
    static void MetaNotify();

    // Null until decoded: making a texture opens an OpenGL context, which
    // --resource-check must not need.
    const sf::Texture* GetTexture() const { return mTexture.get(); }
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
    std::unique_ptr<sf::Texture> mTexture;
};

}  // namespace Resource
}  // namespace System
