/*
 * Scrolls the children by an offset worked out anew in each UpdateSprites: a moved bar first
 * triggers a measurement, then bar values and content size give the offset, which is handed to the
 * direct children. The content size and the last seen bar values persist between passes.
 */
#include "GUI/CScrollPanel.h"

#include "GUI/CRoot.h"
#include "GUI/CScrollBar.h"

#include <algorithm>
#include <deque>

namespace GUI {

CScrollPanel::CScrollPanel(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_SCROLL_PANEL, parent, layer),
      mLastHorizontal(0.0f),
      mLastVertical(0.0f),
      mHorizontalBar(nullptr),
      mVerticalBar(nullptr)
{
    mChildLayerStep = 0;
    mChildsClipping = true;
}

bool CScrollPanel::OnMouseEvent(float x, float y, mouseEvent event)
{
    CGUIObject::OnMouseEvent(x, y, event);
    if (IsLeftPress(event))
        CRoot::GetSingleton()->SetActiveObject(this);
    return false;
}

// A missing bar counts as still. Exact comparison works because an unmoved bar snaps to the very
// same float.
bool CScrollPanel::BarMoved(const CScrollBar* bar, float& last) const
{
    if (!bar || bar->GetSnappedValue() == last)
        return false;
    last = bar->GetSnappedValue();
    return true;
}

void CScrollPanel::UpdateContentSize()
{
    // Both calls are made before the test: joined directly by ||, a moved horizontal bar would
    // leave the vertical value stale.
    const bool horizontal = BarMoved(mHorizontalBar, mLastHorizontal);
    const bool vertical = BarMoved(mVerticalBar, mLastVertical);
    if (horizontal || vertical)
        Measure();
}

void CScrollPanel::Measure()
{
    // Starting from the inner size keeps the content at least that large, so the offset cannot
    // turn positive.
    mContentSize = sf::Vector2f(mInnerRect.right - mInnerRect.left, mInnerRect.bottom - mInnerRect.top);
    std::deque<const CGUIObject*> queue(mChilds.begin(), mChilds.end());
    while (!queue.empty()) {
        const CGUIObject* object = queue.front();
        queue.pop_front();
        const sf::Vector2f& position = object->GetGlobalPosition();
        const sf::Vector2f& size = object->GetGlobalSize();
        // Removes the scrolling already in the positions: a child at 50, 300 wide, in a panel at
        // 100 with offset -150 reaches 50 + 300 + 150 - 100 = 400.
        mContentSize.x = std::max(mContentSize.x, position.x + size.x - mOffset.x - mGlobalPosition.x);
        mContentSize.y = std::max(mContentSize.y, position.y + size.y - mOffset.y - mGlobalPosition.y);
        queue.insert(queue.end(), object->GetChilds().begin(), object->GetChilds().end());
    }
}

void CScrollPanel::UpdateSprites(float)
{
    // Has to run before the offset is reset, since Measure subtracts the old one.
    UpdateContentSize();
    mOffset = sf::Vector2f(0.0f, 0.0f);
    // With content 400 and an inner width of 200, a value of 0.5 shifts by -100.
    if (mHorizontalBar)
        mOffset.x = -mHorizontalBar->GetSnappedValue() * (mContentSize.x - (mInnerRect.right - mInnerRect.left));
    if (mVerticalBar)
        mOffset.y = -mVerticalBar->GetSnappedValue() * (mContentSize.y - (mInnerRect.bottom - mInnerRect.top));
    for (CGUIObject* child : mChilds)
        child->mScrollOffset = mOffset;
}

}  // namespace GUI
