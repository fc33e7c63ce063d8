/*
 * Gives game objects and decorations one face for position, extent, colour and drawing switch.
 * Calls go to the physical when there is one and otherwise to the displayable; each constructor
 * sets one of the two. Neither is deleted with the entry, so whoever destroys it has to deal with
 * them.
 */
#include "SceneManager/CSceneNode.h"
#include "Rendering/MapUnits.h"

#include "Logic/CPhysical.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CQMSprite.h"

#include <algorithm>

namespace {


// A negative half extent turns the rectangle inside out.
Rect<float> RectAround(const sf::Vector2f& centre, float hx, float hy)
{
    Rect<float> r;
    r.left = centre.x - hx;
    r.top = centre.y - hy;
    r.right = centre.x + hx;
    r.bottom = centre.y + hy;
    return r;
}

}  // namespace

CSceneNode::CSceneNode(CPhysical* physical)
    : mPhysical(physical), mDisplayable(nullptr), mColor{1.0f, 1.0f, 1.0f, 1.0f}, mNodeId(-1), mMapObjectId(-1),
      mDoodahId(-1)
{
}

CSceneNode::CSceneNode(CDisplayable* displayable)
    : mPhysical(nullptr), mDisplayable(displayable), mColor{1.0f, 1.0f, 1.0f, 1.0f}, mNodeId(-1),
      mMapObjectId(-1), mDoodahId(-1)
{
}

Rect<float> CSceneNode::GetBoundingRect() const
{
    if (mPhysical) {
        // The displayable's scale, taken as full width and height, comes before the object's own
        // rectangle size.
        if (CDisplayable* d = mPhysical->GetDisplayable())
            return RectAround(mPhysical->GetPosition(), d->GetScale().x * 0.5f, d->GetScale().y * 0.5f);
        const sf::Vector2f& size = mPhysical->GetRectSize();
        return RectAround(mPhysical->GetPosition(), size.x * 0.5f, size.y * 0.5f);
    }
    if (mDisplayable) {
        const sf::Vector2f drawn = mDisplayable->GetSFSprite()->GetSize();
        // The longer sprite side serves both axes, so 64 by 32 pixels at scale 1 by 1 make a
        // square of 64 / kPixelsPerUnit units.
        const float m = std::max(drawn.x, drawn.y) / kPixelsPerUnit;
        const sf::Vector2f& scale = mDisplayable->GetScale();
        return RectAround(GetPosition(), scale.x * 0.5f * m, scale.y * 0.5f * m);
    }
    return Rect<float>();
}

sf::Vector2f CSceneNode::GetPosition() const
{
    if (mPhysical)
        return mPhysical->GetPosition();
    // A decoration's displayable is placed in pixels, while the index works in map units.
    if (mDisplayable)
        return mDisplayable->GetPosition() / kPixelsPerUnit;
    return sf::Vector2f(0.0f, 0.0f);
}

void CSceneNode::ReadColor(float* r, float* g, float* b, float* a) const
{
    if (mPhysical)
        mPhysical->GetColor(r, g, b, a);
    else if (mDisplayable)
        mDisplayable->GetColor(r, g, b, a);
}

void CSceneNode::ApplyColor(float r, float g, float b, float a)
{
    if (mPhysical)
        mPhysical->SetColor(r, g, b, a);
    else if (mDisplayable)
        mDisplayable->SetColor(r, g, b, a);
}

void CSceneNode::SetColor(float r, float g, float b, float a)
{
    if (!mPhysical && !mDisplayable)
        return;
    // Read before the change. Only one colour is remembered: after red is replaced by blue and
    // then green, SetPreviousColor brings back blue.
    ReadColor(&mColor[0], &mColor[1], &mColor[2], &mColor[3]);
    ApplyColor(r, g, b, a);
}

void CSceneNode::SetPreviousColor()
{
    ApplyColor(mColor[0], mColor[1], mColor[2], mColor[3]);
}

bool CSceneNode::GetVisibility() const
{
    if (mPhysical && mPhysical->GetDisplayable())
        return mPhysical->GetDisplayable()->GetCanDraw();
    if (mDisplayable)
        return mDisplayable->GetCanDraw();
    return false;
}

void CSceneNode::SetVisibility(bool visible)
{
    if (mPhysical && mPhysical->GetDisplayable())
        mPhysical->GetDisplayable()->SetCanDraw(visible);
    if (mDisplayable)
        mDisplayable->SetCanDraw(visible);
}
