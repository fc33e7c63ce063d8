/*
 * Draws a picture sequence with two sprites: the main one holds the current image, the blend one
 * in front fades in the next. Adding images or changing the state only stores paths or a number
 * and marks the sequence dirty. The sprites change in the per-frame update, which fetches the
 * images when dirty, then crops, places, turns and clips both sprites alike. Setters may therefore
 * be called in whatever order between two updates.
 */
#include "GUI/CImageBox.h"

#include "GUI/CRoot.h"
#include "GUI/WidgetSprites.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"

#include <algorithm>

namespace GUI {

namespace {

// Just below 1, so the truncated position stays under the last index: with 2 images the full state
// shows image 0 covered by image 1 at alpha 254.
const float kLastState = 0.999999f;

// When no image is found for the path, the sprite keeps the picture it had.
void ShowImage(CHudSprite* sprite, const std::string& path)
{
    if (!sprite)
        return;
    if (System::Resource::CImage* image = System::Resource::CResourceManager::GetSingleton()->GetImage(path))
        sprite->GetSFSprite()->SetImage(image);
}

}  // namespace

CImageBox::CImageBox(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_IMAGE_BOX, parent, layer),
      mRotationSpeed(0.0f),
      mZoom(1.0f),
      mCropX(0.0f),
      mCropY(0.0f),
      mSequenceState(0.0f),
      mSequenceDirty(true)
{
    mChildLayerStep = 2;
    CDrawableManager* drawables = CDrawableManager::GetSingleton();
    mSprite = drawables->CreateHudSprite(static_cast<int>(layer));
    mBlendSprite = drawables->CreateHudSprite(static_cast<int>(layer) - 1);
}

CImageBox::~CImageBox()
{
    SetImageSprite(nullptr);
    DestroyWidgetDrawable(mBlendSprite);
    mImages.clear();
}

void CImageBox::AddImageToSequence(const std::string& path)
{
    if (path.empty())
        return;
    mImages.push_back(path);
    mSequenceDirty = true;
}

void CImageBox::ReleaseImages()
{
    mImages.clear();
    mSequenceDirty = true;
}

void CImageBox::SetSequenceState(float state)
{
    state = std::min(std::max(state, 0.0f), kLastState);
    // Only a real change marks the sequence dirty, so a caller that sets the same state each
    // frame, as the HUD does, causes no new image lookups.
    if (state != mSequenceState)
        mSequenceDirty = true;
    mSequenceState = state;
}

void CImageBox::SetSequenceState(int index)
{
    // With 5 images, index 2 gives 2 / 4 = 0.5. Fewer than two images give 0, which avoids a
    // division by zero.
    const float state = mImages.size() >= 2 ? static_cast<float>(index) / static_cast<float>(mImages.size() - 1) : 0.0f;
    SetSequenceState(state);
}

void CImageBox::SetImageSprite(CHudSprite* sprite)
{
    // Handing in the sprite already held must not destroy it.
    if (mSprite && mSprite != sprite)
        CDrawableManager::GetSingleton()->DestroyDrawable(mSprite);
    mSprite = sprite;
    mSequenceDirty = true;
}

bool CImageBox::OnMouseEvent(float x, float y, mouseEvent event)
{
    CGUIObject::OnMouseEvent(x, y, event);
    if (IsLeftPress(event))
        CRoot::GetSingleton()->SetActiveObject(nullptr);
    return false;
}

void CImageBox::TakeImages()
{
    // The list must not be empty here, or size() - 1 would wrap around; UpdateSprites checks that.
    // With 5 images and a state of 0.375 the position is 1.5: image 1 is shown, with image 2 over
    // it at alpha 127.
    const size_t last = mImages.size() - 1;
    const float position = static_cast<float>(last) * mSequenceState;
    const size_t index = static_cast<size_t>(position);
    ShowImage(mSprite, mImages[index]);
    ShowImage(mBlendSprite, mImages[std::min(index + 1, last)]);
    if (mBlendSprite) {
        const float opacity = 255.0f * (position - static_cast<float>(index));
        mBlendSprite->GetSFSprite()->SetColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(opacity)));
    }
    mSequenceDirty = false;
}

// The sprite must already have an image. For a 200 by 100 image with zoom and crops of 0.5, the
// shown part runs from 50 to 150 and from 25 to 75. The origin is that part's middle, placed on
// the rectangle's middle, so the picture turns about its own centre.
void CImageBox::Frame(CQMSprite* sprite) const
{
    const sf::Vector2u imageSize = sprite->GetImage()->getSize();
    const float w = static_cast<float>(imageSize.x), h = static_cast<float>(imageSize.y);
    IntRect rect;
    rect.left = static_cast<int>((w - w * mZoom) * mCropX);
    rect.top = static_cast<int>((h - h * mZoom) * mCropY);
    rect.right = rect.left + static_cast<int>(w * mZoom);
    rect.bottom = rect.top + static_cast<int>(h * mZoom);
    sprite->SetSubRect(rect);
    sprite->SetCenter(w * mZoom / 2.0f, h * mZoom / 2.0f);
    sprite->SetPosition(mGlobalPosition.x + mGlobalSize.x / 2.0f, mGlobalPosition.y + mGlobalSize.y / 2.0f);
    // A side of 0 keeps that side's scale, so a box of no size shows the image at its own size.
    const sf::Vector2f scale = sprite->GetScale();
    const float shownW = static_cast<float>(rect.right - rect.left), shownH = static_cast<float>(rect.bottom - rect.top);
    sprite->SetScale(mGlobalSize.x > 0.0f && shownW > 0.0f ? mGlobalSize.x / shownW : scale.x,
                     mGlobalSize.y > 0.0f && shownH > 0.0f ? mGlobalSize.y / shownH : scale.y);
}

void CImageBox::UpdateSprites(float dt)
{
    if (mSequenceDirty && !mImages.empty())
        TakeImages();
    // A sprite without an image would draw as a plain white quad.
    for (CHudSprite* sprite : {mSprite, mBlendSprite}) {
        if (sprite)
            sprite->mVisible = mVisible && sprite->GetSFSprite()->GetImage();
    }
    // A hidden box stops here, so its rotation pauses and goes on from the same angle once shown.
    if (!mVisible || !mSprite || !mSprite->GetSFSprite()->GetImage())
        return;
    CQMSprite* sprite = mSprite->GetSFSprite();
    Frame(sprite);
    sprite->SetRotation(sprite->GetRotation() + dt * mRotationSpeed);
    mSprite->SetClipRect(mClipRect);
    if (mBlendSprite && mBlendSprite->GetSFSprite()->GetImage()) {
        CQMSprite* blend = mBlendSprite->GetSFSprite();
        Frame(blend);
        // Copied rather than advanced separately, so the two pictures stay aligned during a
        // cross-fade.
        blend->SetRotation(sprite->GetRotation());
        mBlendSprite->SetClipRect(mClipRect);
    }
}

}  // namespace GUI
