// A panel that clips its children to its inner rectangle and shifts them by
// the values of one or two scroll bars. The bars are siblings placed beside
// it by the screen that builds the panel, not its children. The content is
// measured again only when a bar's snapped value moves. Owned by its parent.
#pragma once

#include "GUI/CGUIObject.h"

#include <SFML/System/Vector2.hpp>
#include <string>

namespace GUI {

class CScrollBar;

class CScrollPanel : public CGUIObject
{
public:
    CScrollPanel(const std::string& name, CGUIObject* parent, unsigned int layer);

    void SetHorizontalBar(CScrollBar* bar) { mHorizontalBar = bar; }
    void SetVerticalBar(CScrollBar* bar) { mVerticalBar = bar; }
    CScrollBar* GetHorizontalBar() const { return mHorizontalBar; }
    CScrollBar* GetVerticalBar() const { return mVerticalBar; }
    const sf::Vector2f& GetContentSize() const { return mContentSize; }
    const sf::Vector2f& GetOffset() const { return mOffset; }

    void UpdateContentSize();

    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    void UpdateSprites(float dt) override;

private:
    bool BarMoved(const CScrollBar* bar, float& last) const;
    void Measure();

    sf::Vector2f mContentSize;
    sf::Vector2f mOffset;  // zero or negative
    float mLastHorizontal;
    float mLastVertical;
    CScrollBar* mHorizontalBar;
    CScrollBar* mVerticalBar;
};

}  // namespace GUI
