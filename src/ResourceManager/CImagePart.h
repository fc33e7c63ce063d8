// One cut of an image: the image an atlas belongs to and one rectangle of that
// atlas. World sprites draw it; a null image means the cut could not be made.
#pragma once

#include "Utils/Rect.h"

namespace System {
namespace Resource {

class CImage;

struct CImagePart
{
    CImagePart() {}
    CImagePart(CImage* image, const IntRect& rect) : mImage(image), mRect(rect) {}

    CImage* mImage = nullptr;
    IntRect mRect;
};

}  // namespace Resource
}  // namespace System
