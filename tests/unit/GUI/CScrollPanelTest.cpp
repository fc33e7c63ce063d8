// Scroll panels: clipping, the scroll range measured when a bar moves, the
// children shifted by the bars, and the wheel.
#include "GUI/CScrollPanel.h"

#include "GUI/CButton.h"
#include "GUI/CScrollBar.h"
#include "GameEvents.h"
#include "WidgetTestSupport.h"

namespace {

using namespace GUI;

class CScrollPanelTest : public WidgetTest
{
protected:
    // A panel of 300 x 200 pixels at (50, 40) with a vertical bar beside it.
    void SetUp() override
    {
        WidgetTest::SetUp();
        mPanel = mRoot->CreateScrollPanel("panel");
        mPanel->SetPosition(50, 40, 300, 200, GU_PIXELS);
        mBar = mRoot->CreateScrollBar("bar");
        mBar->mOrientation = 1;
        mBar->SetPosition(350, 40, 20, 200, GU_PIXELS);
        mPanel->SetVerticalBar(mBar);
    }

    // A child whose bottom edge lies that many pixels below the panel's top.
    CProbe* Child(const std::string& name, float bottom)
    {
        CProbe* child = mPanel->Create<CProbe>(name, false, 0);
        child->SetPosition(10, bottom - 50, 100, 50, GU_PIXELS);
        return child;
    }

    CScrollPanel* mPanel = nullptr;
    CScrollBar* mBar = nullptr;
};

TEST_F(CScrollPanelTest, ClipsItsChildren)
{
    CProbe* child = Child("child", 500);
    EXPECT_EQ(mPanel->GetLayer(), 28u);
    EXPECT_EQ(child->GetLayer(), 28u);  // no layer step
    Layout();
    EXPECT_EQ(child->GetClipRect(), (Rect<float>{50, 40, 350, 240}));
    // Below the panel the child is not hit.
    mRoot->SendMouseEvent(100, 500, ME_RIGHT_PRESSED);
    EXPECT_TRUE(child->Seen({ME_RIGHT_PRESSED}).empty());
}

TEST_F(CScrollPanelTest, TheBarShiftsEveryChild)
{
    CProbe* low = Child("low", 500);
    CProbe* top = Child("top", 60);
    Layout();
    EXPECT_FLOAT_EQ(low->GetGlobalPosition().y, 490.0f);
    mBar->mValue = 1.0f;
    Layout();
    EXPECT_EQ(mPanel->GetContentSize(), sf::Vector2f(300.0f, 500.0f));
    EXPECT_EQ(mPanel->GetOffset(), sf::Vector2f(0.0f, -300.0f));
    EXPECT_FLOAT_EQ(low->GetGlobalPosition().y, 190.0f);
    EXPECT_FLOAT_EQ(top->GetGlobalPosition().y, -250.0f);
    EXPECT_EQ(low->mScrollOffset, sf::Vector2f(0.0f, -300.0f));
}

TEST_F(CScrollPanelTest, ContentAddedLaterCountsOnceABarMoves)
{
    Child("first", 500);
    Layout();
    mBar->mValue = 1.0f;
    Layout();
    CProbe* later = Child("later", 800);
    Layout();
    Layout();
    EXPECT_FLOAT_EQ(mPanel->GetContentSize().y, 500.0f);
    EXPECT_FLOAT_EQ(mPanel->GetOffset().y, -300.0f);
    mBar->mValue = 0.5f;
    Layout();
    // Measured with the offset taken off: the later child reaches 800 pixels.
    EXPECT_FLOAT_EQ(mPanel->GetContentSize().y, 800.0f);
    Layout();
    EXPECT_NEAR(mPanel->GetOffset().y, -49.0f / 99.0f * 600.0f, 1e-3f);
    EXPECT_NEAR(later->GetGlobalPosition().y, 40.0f + 750.0f - 49.0f / 99.0f * 600.0f, 1e-3f);
}

TEST_F(CScrollPanelTest, HorizontalBar)
{
    CScrollBar* across = mRoot->CreateScrollBar("across");
    mPanel->SetVerticalBar(nullptr);
    mPanel->SetHorizontalBar(across);
    CProbe* wide = Probe("wide", 28, 0, 0, 0, 0, mPanel);
    wide->SetPosition(0, 0, 900, 10, GU_PIXELS);
    Layout();  // measured from the last layout
    across->mValue = 1.0f;
    Layout();
    EXPECT_EQ(mPanel->GetOffset(), sf::Vector2f(-600.0f, 0.0f));
    EXPECT_FLOAT_EQ(wide->GetGlobalPosition().x, -550.0f);
}

TEST_F(CScrollPanelTest, PressMakesThePanelActive)
{
    Layout();
    mRoot->SendMouseEvent(60, 50, ME_LEFT_PRESSED);
    EXPECT_EQ(mRoot->GetActiveObject(), mPanel);
}

TEST_F(CScrollPanelTest, WheelOverAButtonInThePanelScrollsIt)
{
    Child("content", 1000);
    CButton* button = mPanel->CreateButton("button");
    button->SetPosition(10, 10, 50, 20, GU_PIXELS);
    CButton* outside = mRoot->CreateButton("outside");
    outside->SetPosition(500, 400, 50, 20, GU_PIXELS);
    Layout();

    SMouseMoveEvent move;
    move.X = 500;  // outside the panel: nothing scrolls
    move.Y = 405;
    mRoot->MouseMoved(move);
    SMouseWheelEvent wheel;
    wheel.Delta = -1;
    mRoot->MouseWheelMoved(wheel);
    EXPECT_EQ(mBar->mValue, 0.0f);

    move.X = 70;
    move.Y = 55;
    mRoot->MouseMoved(move);
    ASSERT_EQ(mRoot->GetFocusedObject(), button);
    mRoot->MouseWheelMoved(wheel);
    const float down = mBar->mValue;
    EXPECT_GT(down, 0.0f);
    EXPECT_FLOAT_EQ(mPanel->GetContentSize().y, 1000.0f);  // measured by the wheel
    wheel.Delta = 1;
    mRoot->MouseWheelMoved(wheel);
    EXPECT_LT(mBar->mValue, down);
}

}  // namespace
