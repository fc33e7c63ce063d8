/*
 * Keeps an image as its compressed bytes and turns them into a texture or pixels on request. Load
 * decodes once to learn the size, then keeps the bytes and looks for an atlas; GetTexture and
 * GetPixels decode the same bytes again later. The link to an atlas is held on both sides, so it
 * is undone on the atlas before this object changes atlas or goes away.
 */
#include "ResourceManager/CImage.h"

#include "ResourceManager/CImageAtlas.h"
#include "ResourceManager/CResourceManager.h"
#include "VFS/VFSReader.h"

#include <cstdio>

namespace System {
namespace Resource {

bool CImage::dontLoadDataHack = false;
bool CImage::metaNotified = false;

CImage::CImage() : mAtlas(nullptr), mWarned(false), mByteCount(0), mTextureFailed(false) {}

bool CImage::Load(ResourceParams& params)
{
    ResourceParams::const_iterator name = params.find("name");
    if (name == params.end())
        return false;
    mName = name->second;
    IO::VFSFile file = IO::VFSReader::GetSingleton()->GetFile(mName.c_str());
    if (!file.mData || file.mSize <= 0)
        return false;
    sf::Image decoded;
    if (!decoded.loadFromMemory(file.mData.get(), static_cast<std::size_t>(file.mSize)))
        return false;
    mSize = decoded.getSize();
    mRect = {0, 0, static_cast<int>(mSize.x), static_cast<int>(mSize.y)};
    // Taken over only after the decoding has succeeded; the decoded pixels go away with the local
    // image when Load returns.
    mBytes = std::move(file.mData);
    mByteCount = static_cast<std::size_t>(file.mSize);
    if (!dontLoadDataHack)
        ClaimAtlas();
    return true;
}

const sf::Image& CImage::GetPixels()
{
    if (!mPixels) {
        mPixels = std::make_unique<sf::Image>();
        // The bytes decoded at load; failing now means memory ran out, and an empty image reads as such.
        if (!mPixels->loadFromMemory(mBytes.get(), mByteCount))
            fprintf(stderr, "CImage::GetPixels: could not decode %s again\n", mName.c_str());
    }
    return *mPixels;
}

const sf::Texture* CImage::GetTexture() const
{
    if (mTexture || mTextureFailed || dontLoadDataHack)
        return mTexture.get();
    sf::Image decoded;
    // Pixels already kept by GetPixels are used as they are. Otherwise the bytes are decoded into
    // a local image, freed on return, when the texture has its own copy.
    const sf::Image* pixels = mPixels.get();
    if (!pixels) {
        if (!decoded.loadFromMemory(mBytes.get(), mByteCount)) {
            mTextureFailed = true;
            return nullptr;
        }
        pixels = &decoded;
    }
    mTexture = std::make_unique<sf::Texture>();
    if (!mTexture->loadFromImage(*pixels)) {
        fprintf(stderr, "CImage::GetTexture: no texture for %s\n", mName.c_str());
        mTexture.reset();
        mTextureFailed = true;
    }
    return mTexture.get();
}

void CImage::ClaimAtlas()
{
    // The stem ends at the last dot: "a.b.png" looks for "a.b.atlas". A name without a dot gets no
    // atlas.
    const std::size_t dot = mName.rfind('.');
    if (dot == std::string::npos)
        return;
    mAtlas = CResourceManager::GetSingleton()->TryGetAtlas(mName.substr(0, dot) + ".atlas");
    if (mAtlas)
        mAtlas->Claim(this);
}

void CImage::Drop()
{
    // The atlas outlives a dropped thumbnail or tile; it must not keep pointing here.
    if (mAtlas)
        mAtlas->Forget(this);
    delete this;
}

void CImage::LoadAtlas(CImageAtlas* atlas)
{
    if (mAtlas)
        mAtlas->Forget(this);
    mAtlas = atlas;
    // Remember links this image without making it the one the atlas belongs to, which only Claim
    // does.
    if (mAtlas)
        mAtlas->Remember(this);
}

const IntRect& CImage::GetRect(int index)
{
    if (index < 0)
        return mRect;
    if (mAtlas) {
        const std::vector<IntRect>& rects = mAtlas->GetRects();
        // The cast cannot wrap, as negative indices have returned above. With 4 rectangles, 0 to 3
        // are answered and 4 goes on to the warning.
        if (static_cast<std::size_t>(index) < rects.size())
            return rects[index];
        if (!mWarned) {
            fprintf(stderr,
                    "CImage::GetRect: WARNING: requested rect %d for image %s, but the atlas contains only %d "
                    "rects.\n",
                    index, mName.c_str(), static_cast<int>(rects.size()));
            MetaNotify();
            mWarned = true;
        }
        return mRect;
    }
    if (!mWarned) {
        if (index != 0) {
            fprintf(stderr, "CImage::GetRect: WARNING: requested rect %d for image %s, but no atlas was specified.\n",
                    index, mName.c_str());
            MetaNotify();
        }
        mWarned = true;
    }
    return mRect;
}

void CImage::MetaNotify()
{
    if (metaNotified)
        return;
    fprintf(stderr, "The whole image will be displayed instead");
    fprintf(stderr, "(This warning is displayed only once per image file");
    metaNotified = true;
}

}  // namespace Resource
}  // namespace System
