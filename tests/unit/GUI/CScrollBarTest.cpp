// Scroll bars: the value from the pointer while dragged, the stepped handle,
// the callbacks, the capture of the pointer and bars with too few steps.
#include "GUI/CScrollBar.h"

#include "WidgetTestSupport.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

using namespace GUI;

// Drives a scroll bar through the root and checks its value, its handle and its callbacks. A press
// makes the bar the root's active object, so it goes on receiving moves from anywhere on the
// screen until the release or until another object becomes active. The pointer sets mValue between
// 0 and 1; the handle's place and the step given to callbacks are derived from it in whole steps.
class CScrollBarTest : public WidgetTest
{
protected:
    // A bar of 100 pixels along its axis, 20 across, at (100, 50).
    CScrollBar* Bar(int orientation)
    {
        CScrollBar* bar = mRoot->CreateScrollBar("bar");
        bar->mOrientation = orientation;
        // A fifth of the bar's length: the handle is 20 pixels long, which leaves 80 of travel.
        bar->mHandleSize = 0.2f;
        if (orientation == 0)
            bar->SetPosition(100, 50, 100, 20, GU_PIXELS);
        else
            bar->SetPosition(100, 50, 20, 100, GU_PIXELS);
        Layout();
        return bar;
    }
};

TEST_F(CScrollBarTest, ValueFollowsThePointerWhileDragged)
{
    // The handle is centred on the pointer, so the value is (along - 10) / 80, held between 0 and
    // 1: 30 gives 20 / 80 = 0.25, and both 90 and 150 give 1.
    const struct
    {
        float along;
        float value;
    } cases[] = {{0, 0.0f}, {10, 0.0f}, {30, 0.25f}, {50, 0.5f}, {90, 1.0f}, {150, 1.0f}};
    for (int orientation : {0, 1}) {
        CScrollBar* bar = Bar(orientation);
        EXPECT_EQ(bar->GetLayer(), 28u);
        bar->OnMouseEvent(150, 60, ME_MOVED);  // not dragging: no change
        EXPECT_EQ(bar->mValue, 0.0f);
        // Five pixels along either axis, less than half a handle, so the press starts the drag and
        // leaves the value at 0.
        mRoot->SendMouseEvent(105, 55, ME_LEFT_PRESSED);
        EXPECT_TRUE(bar->IsDragging());
        EXPECT_EQ(mRoot->GetActiveObject(), bar);
        for (const auto& c : cases) {
            // Far off the bar across its axis: the active bar still follows.
            const float x = orientation == 0 ? 100 + c.along : 400;
            const float y = orientation == 0 ? 400 : 50 + c.along;
            mRoot->SendMouseEvent(x, y, ME_MOVED);
            EXPECT_FLOAT_EQ(bar->mValue, c.value) << orientation << " at " << c.along;
        }
        // Released far from the bar, which hears it only because it is active. The drag and the
        // active role end together, and the move after it no longer counts.
        mRoot->SendMouseEvent(500, 500, ME_LEFT_RELEASED);
        EXPECT_FALSE(bar->IsDragging());
        EXPECT_EQ(mRoot->GetActiveObject(), nullptr);
        mRoot->SendMouseEvent(500, 500, ME_MOVED);
        EXPECT_FLOAT_EQ(bar->mValue, 1.0f);
        // The next round makes a bar of the same name in the same place, so this one has to go
        // first.
        bar->Remove();
        mNow += 1.0;
    }
}

TEST_F(CScrollBarTest, HandleMovesInSteps)
{
    CScrollBar* bar = Bar(0);
    // A hundred steps have 99 gaps between them: 0.505 * 99 is 49.995, which is cut down to 49,
    // where rounding would give 50.
    bar->mValue = 0.505f;
    sf::Vector2f position, size;
    bar->GetHandleData(position, size);
    EXPECT_FLOAT_EQ(size.x, 20.0f);
    EXPECT_FLOAT_EQ(size.y, 20.0f);
    // 49 of the 99 steps along the 80 pixels of travel.
    EXPECT_NEAR(position.x, 100.0f + 80.0f * 49.0f / 99.0f, 1e-3f);
    EXPECT_FLOAT_EQ(position.y, 50.0f);

    // The rectangle stays 100 by 20, so the axis is now 20 long: the handle is 4 high and has 16
    // to travel, which puts it at 50 + 16 = 66.
    bar->mOrientation = 1;
    bar->mValue = 1.0f;
    bar->GetHandleData(position, size);
    EXPECT_EQ(position, sf::Vector2f(100.0f, 66.0f));  // the bar is 20 high
    EXPECT_EQ(size, sf::Vector2f(100.0f, 4.0f));
}

TEST_F(CScrollBarTest, SpritesTakeTheBarAndTheHandle)
{
    CScrollBar* bar = Bar(0);
    bar->SetBackgroundImage("data/GUI/scrollbar.png");
    bar->SetHandleImage("data/GUI/scrollbar-handle.png");
    bar->mValue = 1.0f;
    // The sprites follow at layout. At value 1 the handle has gone its full 80 pixels, from 100 to
    // 180.
    Layout();
    EXPECT_EQ(Covered(bar->GetBackground()), sf::FloatRect(100, 50, 100, 20));
    EXPECT_EQ(Covered(bar->GetHandle()), sf::FloatRect(180, 50, 20, 20));
    EXPECT_TRUE(Drawn(bar->GetHandle()));
    bar->SetVisible(false);
    Layout();
    EXPECT_FALSE(Drawn(bar->GetBackground()));
    EXPECT_FALSE(Drawn(bar->GetHandle()));
}

TEST_F(CScrollBarTest, CallbacksOnEveryDragUpdate)
{
    CScrollBar* bar = Bar(0);
    int changes = 0;
    std::vector<std::pair<CGUIObject::PtrValue, unsigned int>> steps;
    bar->mOnChange = [&changes]() { ++changes; };
    bar->SetOnStep([&steps](CGUIObject::PtrValue arg, unsigned int step) { steps.push_back({arg, step}); }, 7ul);
    // The press leaves the value at 0 but still counts as an update, hence three changes. The
    // pointer at 150 gives 0.5, and 0.5 * 99 is cut down to step 49.
    mRoot->SendMouseEvent(110, 55, ME_LEFT_PRESSED);
    mRoot->SendMouseEvent(150, 55, ME_MOVED);
    mRoot->SendMouseEvent(190, 55, ME_MOVED);
    EXPECT_EQ(changes, 3);
    const std::vector<std::pair<CGUIObject::PtrValue, unsigned int>> expected{{7ul, 0u}, {7ul, 49u}, {7ul, 99u}};
    EXPECT_EQ(steps, expected);
}

TEST_F(CScrollBarTest, FewerThanTwoStepsDoNotDivideByZero)
{
    CScrollBar* bar = Bar(0);
    // Starts at a number that no step here can have, so a callback that never runs would be
    // noticed.
    unsigned int lastStep = 1000;
    bar->SetOnStep([&lastStep](CGUIObject::PtrValue, unsigned int step) { lastStep = step; }, 0ul);
    for (unsigned int steps : {0u, 1u}) {
        bar->SetSteps(steps);
        mRoot->SendMouseEvent(150, 55, ME_LEFT_PRESSED);
        EXPECT_FLOAT_EQ(bar->mValue, 0.5f);
        // With no gaps to divide by, the snapped value stays at 0 until the raw value reaches 1,
        // so the handle stands only at the two ends while mValue still follows the pointer.
        EXPECT_EQ(bar->GetSnappedValue(), 0.0f) << steps;
        EXPECT_EQ(lastStep, 0u);
        sf::Vector2f position, size;
        bar->GetHandleData(position, size);
        EXPECT_EQ(position, sf::Vector2f(100.0f, 50.0f));
        mRoot->SendMouseEvent(195, 55, ME_MOVED);
        EXPECT_EQ(bar->GetSnappedValue(), 1.0f);
        mRoot->SendMouseEvent(195, 55, ME_LEFT_RELEASED);
        mNow += 1.0;  // the next press is no double click
    }
}

TEST_F(CScrollBarTest, AHandleAsLongAsTheBarStaysAtTheStart)
{
    CScrollBar* bar = Bar(0);
    // The handle fills the bar and leaves no travel, so there is nothing to divide the pointer's
    // way by, and the value stays 0 even in the middle.
    bar->mHandleSize = 1.0f;
    mRoot->SendMouseEvent(150, 55, ME_LEFT_PRESSED);
    EXPECT_EQ(bar->mValue, 0.0f);
}

TEST_F(CScrollBarTest, LosingTheActiveRoleStopsTheDrag)
{
    CScrollBar* bar = Bar(0);
    CProbe* other = Probe("other", 28, 0, 80, 10, 10);
    mRoot->SendMouseEvent(150, 55, ME_LEFT_PRESSED);
    // The role is taken away with the button still down. The bar has to end its drag without
    // clearing the active object, which by then is another one.
    mRoot->SetActiveObject(other);
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(mRoot->GetActiveObject(), other);  // the new active object keeps its role
}

}  // namespace
