/*
 * Wraps one displayable from the drawable manager, which the constructor requests and the
 * destructor hands to DestroyWidgetDrawable. Setters forward to it at once, while position, scale,
 * clip and animation time change only in UpdateSprites. That pass needs a visible widget, so a
 * hidden animation stands still and resumes where it stopped.
 */
#include "GUI/CAnimatedImage.h"

#include "GUI/WidgetSprites.h"
#include "Rendering/Animations/SAnimationFrame.h"
#include "Rendering/Animations/SAnimationState.h"
#include "Rendering/CCamera.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"

#include <algorithm>

namespace GUI {

namespace {

const float kPixelsPerUnit = 64.0f;

}  // namespace

CAnimatedImage::CAnimatedImage(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_ANIMATED_IMAGE, parent, layer)
{
    mChildLayerStep = 0;
    mDisplayable = CDrawableManager::GetSingleton()->CreateDisplayable(static_cast<int>(layer));
}

CAnimatedImage::~CAnimatedImage()
{
    DestroyWidgetDrawable(mDisplayable);
}

void CAnimatedImage::SetAnimation(SAnimation* animation)
{
    if (mDisplayable)
        mDisplayable->SetAnimation(animation);
}

void CAnimatedImage::SetAnimation(const std::string& name)
{
    if (mDisplayable)
        mDisplayable->SetAnimation(name);
}

void CAnimatedImage::SetVisible(bool visible, bool recursive)
{
    CGUIObject::SetVisible(visible, recursive);
    // Must be passed on here, because UpdateSprites returns early for a hidden widget and would
    // leave the sprite showing.
    if (mDisplayable)
        mDisplayable->mVisible = visible;
}

void CAnimatedImage::UpdateSprites(float dt)
{
    if (!mVisible || !mDisplayable)
        return;
    const CCamera* camera = CCamera::GetSingleton();
    const float s = 1.0f / camera->GetZoom();
    const sf::Vector2f view = camera->GetViewTopLeft();
    const float width = mGlobalSize.x, height = mGlobalSize.y;
    // Targets the widget's centre in world units. At zoom 2, s is 0.5; view.x 640, x 128 and width
    // 64 give 704 / 64 + 32 / 128 = 11.25.
    mDisplayable->SetPosition((view.x + mGlobalPosition.x * s) / kPixelsPerUnit + width * s / (2.0f * kPixelsPerUnit),
                              (view.y + mGlobalPosition.y * s) / kPixelsPerUnit + height * s / (2.0f * kPixelsPerUnit));
    // Stays in force when there is no animation or the frame or widget size is zero.
    mDisplayable->SetScale(s);
    mDisplayable->SetClipRect(mClipRect);
    SAnimationState* state = mDisplayable->GetAnimationState();
    if (!state || !state->animation)
        return;
    const IntRect& frame = state->GetCurrentFrame().rect;
    // A 32x64 frame in a 64x64 widget gives the factor 0.5; larger frames are capped at 1.
    const float fw = static_cast<float>(frame.right - frame.left), fh = static_cast<float>(frame.bottom - frame.top);
    // A frame of the whole image has no rectangle of its own: no frame factor then.
    if (fw > 0.0f && fh > 0.0f && width > 0.0f && height > 0.0f)
        mDisplayable->SetScale(s * std::min({1.0f, fw / width, fh / height}));
    state->AddTime(dt);
}

}  // namespace GUI
