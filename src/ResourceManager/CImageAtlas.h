// An image atlas: the ".atlas" text file beside an image that cuts it into
// numbered rectangles, one "left top width height" line each, with "#" and
// "//" comment lines. The image of the same stem links itself to it on load.
#pragma once

#include "ResourceManager/CImagePart.h"
#include "ResourceManager/IResource.h"
#include "Utils/Rect.h"

#include <cstdio>
#include <string>
#include <vector>

namespace System {
namespace Resource {

class CImage;

class CImageAtlas : public IResource
{
public:
    CImageAtlas();
    std::string GetType() override { return "CImageAtlas"; }
    // A missing file says so unless the parameters have a "verbose" key.
    bool Load(ResourceParams& params) override;
    void Drop() override;

    // {the atlas's image, rectangle index}; a null image for an index outside the atlas.
    CImagePart GetImage(int index) const;
    const std::vector<IntRect>& GetRects() const { return mRects; }
    // Lines that did not hold four numbers; each still added a rectangle.
    int GetBadLineCount() const { return mBadLines; }
    // The image this atlas belongs to, null until one claims it.
    CImage* GetAtlasImage() const { return mAtlas; }

private:
    friend class CImage;
    void ReadRects(FILE* file);
    // An image of this stem takes the atlas over.
    void Claim(CImage* image);
    void Remember(CImage* image);
    void Forget(CImage* image);

    std::vector<IntRect> mRects;
    CImage* mAtlas;
    int mBadLines = 0;
    // Every image whose atlas this is, so that dropping either side leaves no
    // dangling link.
    std::vector<CImage*> mLinkedImages;
};

}  // namespace Resource
}  // namespace System
