// Check boxes toggle on the press, quick second presses included, and show
// the image of their state.
#include "GUI/CCheckBox.h"

#include "WidgetTestSupport.h"

namespace {

using namespace GUI;

// Clicks a check box through the GUI root and reads its checked flag, then sets the flag directly
// and checks which of the two images is drawn. The images follow the flag at the next Layout, so
// each look at a sprite comes after one.
class CCheckBoxTest : public WidgetTest
{
protected:
    CCheckBox* Box()
    {
        CCheckBox* box = mRoot->CreateCheckBox("box");
        box->SetPosition(10, 10, 24, 24, GU_PIXELS);
        box->SetImage("data/GUI/checkbox-true.png", "data/GUI/checkbox-false.png");
        Layout();
        return box;
    }
};

TEST_F(CCheckBoxTest, TogglesOnThePress)
{
    CCheckBox* box = Box();
    EXPECT_FALSE(box->mChecked);
    mRoot->SendMouseEvent(20, 20, ME_LEFT_PRESSED);
    EXPECT_TRUE(box->mChecked);
    mRoot->SendMouseEvent(20, 20, ME_LEFT_RELEASED);
    EXPECT_TRUE(box->mChecked);
    mNow += 0.1;
    // Only 0.1 after the last event, so a box that handled plain presses alone would stay checked.
    mRoot->SendMouseEvent(20, 20, ME_LEFT_PRESSED);  // a double click toggles as well
    EXPECT_FALSE(box->mChecked);
    // The right button leaves the state as it is.
    mRoot->SendMouseEvent(20, 20, ME_RIGHT_PRESSED);
    EXPECT_FALSE(box->mChecked);
}

TEST_F(CCheckBoxTest, ShowsTheImageOfItsState)
{
    CCheckBox* box = Box();
    EXPECT_FALSE(Drawn(box->GetSpriteChecked()));
    EXPECT_TRUE(Drawn(box->GetSpriteUnchecked()));
    ExpectCovers(box->GetSpriteUnchecked(), sf::FloatRect(10, 10, 24, 24));
    // Set from code without a click, as when a stored setting is loaded: the flag alone decides
    // the image.
    box->mChecked = true;
    Layout();
    EXPECT_TRUE(Drawn(box->GetSpriteChecked()));
    EXPECT_FALSE(Drawn(box->GetSpriteUnchecked()));
    EXPECT_EQ(Shown(box->GetSpriteChecked()), Image("data/GUI/checkbox-true.png"));
    box->SetVisible(false);
    Layout();
    EXPECT_FALSE(Drawn(box->GetSpriteChecked()));
}

}  // namespace
