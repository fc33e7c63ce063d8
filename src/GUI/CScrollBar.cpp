/*
 * Converts pointer positions into a value, and the value into the handle's rectangle. A left press
 * starts a drag and makes the bar the root's active object, moves then feed UpdateState, and a
 * release or a deactivation ends the drag. mValue keeps the unsnapped position; the handle and the
 * step callback use the snapped one, so the handle jumps from step to step while mValue runs
 * smoothly.
 */
#include "GUI/CScrollBar.h"

#include "GUI/CRoot.h"
#include "GUI/WidgetSprites.h"
#include "Rendering/CHudSprite.h"

#include <algorithm>
#include <cmath>

namespace GUI {

CScrollBar::CScrollBar(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_SCROLL_BAR, parent, layer),
      mValue(0.0f),
      mHandleSize(0.5f),
      mOrientation(0),
      mBackground(nullptr),
      mHandle(nullptr),
      mSteps(100),
      mDragging(false),
      mStepArg(0)
{
    // The bar's own sprites take two layers: mLayer for the background and mLayer - 1 for the
    // handle.
    mChildLayerStep = 2;
}

CScrollBar::~CScrollBar()
{
    DestroyWidgetDrawable(mBackground);
    DestroyWidgetDrawable(mHandle);
}

void CScrollBar::SetBackgroundImage(const std::string& path)
{
    SetSpriteImage(mBackground, static_cast<int>(mLayer), path);
}

void CScrollBar::SetHandleImage(const std::string& path)
{
    SetSpriteImage(mHandle, static_cast<int>(mLayer) - 1, path);
}

float CScrollBar::Divisor() const
{
    // One step or none would divide by zero (or wrap round): such a bar has two.
    return mSteps < 2 ? 1.0f : static_cast<float>(mSteps - 1);
}

// Cuts down to the step below instead of rounding: with 5 steps the divisor is 4, so 0.6 gives
// trunc(2.4) / 4 = 0.5. The last step is reached only at a full 1.0; 0.99 still gives 0.75.
float CScrollBar::Snap(float value) const
{
    const float n = Divisor();
    return std::trunc(value * n) / n;
}

void CScrollBar::SetOnStep(StepCallback callback, PtrValue argument)
{
    mOnStep = callback;
    mStepArg = argument;
}

// Half the handle is taken off so that its middle follows the pointer. For a bar from 0 to 200
// with a handle size of 0.5, handle and travel are both 100, and a pointer at 120 gives (120 - 50)
// / 100 = 0.7.
void CScrollBar::UpdateState(float x, float y)
{
    if (!mDragging)
        return;
    const bool vertical = mOrientation == 1;
    const float start = vertical ? mInnerRect.top : mInnerRect.left;
    const float length = (vertical ? mInnerRect.bottom : mInnerRect.right) - start;
    const float handle = mHandleSize * length;
    const float travel = length - handle;
    // A handle as long as the bar has nowhere to go.
    const float t = travel > 0.0f ? ((vertical ? y : x) - start - 0.5f * handle) / travel : 0.0f;
    // The clamp also keeps the step index between 0 and the divisor when the pointer leaves the
    // bar.
    mValue = std::min(std::max(t, 0.0f), 1.0f);
    // Both callbacks run on each update of a drag, even if the value stayed the same.
    if (!mOnChange.empty())
        mOnChange();
    if (!mOnStep.empty())
        // Rounded: the snapped value times the divisor is a whole number but for float error.
        mOnStep(mStepArg, static_cast<unsigned int>(std::lround(GetSnappedValue() * Divisor())));
}

void CScrollBar::GetHandleData(sf::Vector2<float>& position, sf::Vector2<float>& size) const
{
    const float s = GetSnappedValue();
    const float width = mInnerRect.right - mInnerRect.left;
    const float height = mInnerRect.bottom - mInnerRect.top;
    if (mOrientation == 1) {
        size = sf::Vector2f(width, height * mHandleSize);
        // Blends between the two end positions: in a height of 200 with a handle of 50, a value of
        // 0.5 puts the top at 75.
        position = sf::Vector2f(mInnerRect.left, (1.0f - s) * mInnerRect.top + s * (mInnerRect.bottom - size.y));
    } else {
        size = sf::Vector2f(width * mHandleSize, height);
        position = sf::Vector2f((1.0f - s) * mInnerRect.left + s * (mInnerRect.right - size.x), mInnerRect.top);
    }
}

bool CScrollBar::OnMouseEvent(float x, float y, mouseEvent event)
{
    CGUIObject::OnMouseEvent(x, y, event);
    CRoot* root = CRoot::GetSingleton();
    if (IsLeftPress(event)) {
        // Must precede UpdateState, which ignores calls outside a drag. The value jumps to the
        // pointer on the press itself.
        mDragging = true;
        root->SetActiveObject(this);
        UpdateState(x, y);
    } else if (event == ME_MOVED) {
        UpdateState(x, y);
    } else if (event == ME_LEFT_RELEASED || event == ME_DEACTIVATED) {
        mDragging = false;
        // When deactivated another object has already taken the role: keep it.
        if (root->GetActiveObject() == this)
            root->SetActiveObject(nullptr);
    }
    return false;
}

void CScrollBar::UpdateSprites(float)
{
    PlaceSprite(mBackground, mVisible, mGlobalPosition, mGlobalSize, mClipRect);
    sf::Vector2f position, size;
    // The handle is placed in the inner rectangle while the background fills the whole widget, so
    // padding insets the handle.
    GetHandleData(position, size);
    PlaceSprite(mHandle, mVisible, position, size, mClipRect);
}

}  // namespace GUI
