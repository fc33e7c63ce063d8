/*
 * Draws a fill sprite cut by a clip plane, with a border sprite one layer away. SetProgress stores
 * just a ratio; UpdateSprites later turns it into an edge by blending two angles and two anchor
 * points, and PlaceFill hands that edge to the sprite. A change to the progress or to the public
 * fields therefore shows at the next update.
 */
#include "GUI/CProgressBar.h"

#include "GUI/CRoot.h"
#include "GUI/WidgetSprites.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CQMSprite.h"

#include <cmath>

namespace GUI {

CProgressBar::CProgressBar(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_PROGRESS_BAR, parent, layer),
      mAngleAt0(0.0f),
      mAngleAt1(0.0f),
      mProgress(1.0f),
      mFillAlpha(1.0f),
      mBorder(nullptr),
      mFill(nullptr),
      mClipPlane{0.0, 0.0, 0.0, 0.0}
{
    mChildLayerStep = 2;
}

CProgressBar::~CProgressBar()
{
    DestroyWidgetDrawable(mBorder);
    DestroyWidgetDrawable(mFill);
}

void CProgressBar::SetProgressImage(const std::string& path)
{
    SetSpriteImage(mFill, static_cast<int>(mLayer), path);
}

void CProgressBar::SetBorderImage(const std::string& path)
{
    SetSpriteImage(mBorder, static_cast<int>(mLayer) - 1, path);
}

void CProgressBar::SetProgress(float value, float maximum)
{
    // 30 of 120 gives 0.25. The ratio is not clamped, so 150 of 100 gives 1.5 and moves the edge
    // beyond its end position.
    mProgress = maximum > 0.0f ? value / maximum : 0.0f;
}

bool CProgressBar::OnMouseEvent(float x, float y, mouseEvent event)
{
    CGUIObject::OnMouseEvent(x, y, event);
    // A left press on the bar takes the active state from whichever widget held it.
    if (IsLeftPress(event))
        CRoot::GetSingleton()->SetActiveObject(nullptr);
    return false;
}

// Needs mFill to exist and to have an image, which UpdateSprites checks before the call.
void CProgressBar::PlaceFill()
{
    // A progress that is no number (0 / 0 upstream) would reach the clip plane: empty.
    const float p = std::isfinite(mProgress) ? mProgress : 0.0f;
    const float w = mGlobalSize.x, h = mGlobalSize.y;
    const double theta = (mAngleAt0 * (1.0f - p) + mAngleAt1 * p) * 3.14 / 180.0;
    // The anchor slides in a straight line: from x fraction 0 to 1 on a width of 200, a progress
    // of 0.25 puts it 50 pixels from the left.
    const double ax = mInnerRect.left + mAnchorAt0.x * w * (1.0f - p) + mAnchorAt1.x * w * p;
    const double ay = mInnerRect.top + mAnchorAt0.y * h * (1.0f - p) + mAnchorAt1.y * h * p;
    CQMSprite* fill = mFill->GetSFSprite();
    fill->SetPosition(mInnerRect.left, mInnerRect.top);
    fill->Resize(mInnerRect.right - mInnerRect.left, mInnerRect.bottom - mInnerRect.top);
    const double s = std::sin(theta), c = std::cos(theta);
    // The plane's value is 0 along the line through (ax, ay) at angle theta. At 0 degrees it is
    // (0, -1, 0, ay), the horizontal line y = ay.
    mClipPlane[0] = s;
    mClipPlane[1] = -c;
    mClipPlane[2] = 0.0;
    mClipPlane[3] = -(ax * s - ay * c);
    mFill->SetClipPlane(mClipPlane[0], mClipPlane[1], mClipPlane[2], mClipPlane[3]);
    mFill->SetClipRect(mClipRect);
    sf::Color color = fill->GetColor();
    color.a = static_cast<sf::Uint8>(255.0f * mFillAlpha);
    fill->SetColor(color);
}

void CProgressBar::UpdateSprites(float)
{
    PlaceSprite(mBorder, mVisible, mGlobalPosition, mGlobalSize, mClipRect);
    if (!mFill)
        return;
    mFill->mVisible = mVisible;
    if (mVisible && mFill->GetSFSprite()->GetImage())
        PlaceFill();
}

}  // namespace GUI
