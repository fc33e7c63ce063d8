// Ability slots moved by drag and drop through the GUI root: swaps, a drop
// on an empty slot, a drop back home, out onto another widget, and a release
// over no widget, which gives the ability back.
#include "GUI/CAbilitySlot.h"

#include "Logic/Abilities/CAbility.h"
#include "WidgetTestSupport.h"

namespace {

using namespace GUI;

class CAbilitySlotTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        mA = mRoot->CreateAbilitySlot("a", true, 21);
        mA->SetPosition(0, 0, 100, 100, GU_PIXELS);
        mB = mRoot->CreateAbilitySlot("b", true, 21);
        mB->SetPosition(200, 0, 100, 100, GU_PIXELS);
        mA->SetSelectedAbility(&mX);
        mB->SetSelectedAbility(&mY);
        Layout();
    }
    void Drag(float fromX, float toX, float toY = 50.0f)
    {
        mRoot->SendMouseEvent(fromX, 50, ME_LEFT_PRESSED);
        mNow += 1.0;
        mRoot->SendMouseEvent(toX, toY, ME_LEFT_RELEASED);
        mNow += 1.0;
        Layout();
    }

    CAbility mX, mY;
    CAbilitySlot* mA = nullptr;
    CAbilitySlot* mB = nullptr;
};

TEST_F(CAbilitySlotTest, SlotsSwapAndAnEmptyTargetEmptiesTheSource)
{
    Drag(50, 250);
    EXPECT_EQ(mA->mAbility, &mY);
    EXPECT_EQ(mB->mAbility, &mX);
    EXPECT_TRUE(mA->GetDragEnabled() && mB->GetDragEnabled());

    mB->SetSelectedAbility(nullptr);
    EXPECT_FALSE(mB->GetDragEnabled());
    Drag(50, 250);
    EXPECT_EQ(mA->mAbility, nullptr);
    EXPECT_FALSE(mA->GetDragEnabled());
    EXPECT_EQ(mB->mAbility, &mY);
}

TEST_F(CAbilitySlotTest, ADropBackHomeKeepsTheAbility)
{
    Drag(50, 60);
    EXPECT_EQ(mA->mAbility, &mX);
    EXPECT_NE(mA->GetDragIcon(), nullptr);
    EXPECT_TRUE(mA->GetDragEnabled());
}

TEST_F(CAbilitySlotTest, OutOntoAnotherWidgetEmptiesOverNothingGivesBack)
{
    CProbe* other = Probe("other", 21, 50, 50, 20, 20);
    Layout();
    Drag(50, 500, 400);  // onto the probe
    EXPECT_EQ(mA->mAbility, nullptr);
    EXPECT_EQ(other->Seen({ME_DROPPED_ON}), std::vector<mouseEvent>{ME_DROPPED_ON});

    Drag(250, 790, 590);  // over no widget
    EXPECT_EQ(mRoot->GetDragSource(), nullptr);
    EXPECT_EQ(mB->mAbility, &mY);
    EXPECT_TRUE(mB->GetDragEnabled());
    EXPECT_EQ(CAbilitySlot::GetDraggedAbility(), nullptr);
}

}  // namespace
