// Player 0's ability bar under the pointer: an ability dragged from one slot
// and let go on another slot's key name lands in that slot.
#include "GUI/CAbiSlotsBar.h"

#include "GUI/CWindow.h"
#include "Logic/Abilities/CAbility.h"
#include "WidgetTestSupport.h"

namespace {

using namespace GUI;

class CAbiSlotsBarTest : public WidgetTest
{
protected:
    void Drag(sf::Vector2f from, sf::Vector2f to)
    {
        mRoot->SendMouseEvent(from.x, from.y, ME_LEFT_PRESSED);
        mNow += 1.0;
        mRoot->SendMouseEvent(to.x, to.y, ME_MOVED);
        mRoot->SendMouseEvent(to.x, to.y, ME_LEFT_RELEASED);
        mNow += 1.0;
        Layout();
    }
};

TEST_F(CAbiSlotsBarTest, AnAbilityLetGoOnASlotsKeyNameLandsInThatSlot)
{
    CAbiSlotsBar bar;
    bar.Init(0);
    bar.Show();
    CAbility bolt;
    bar.SetSlotAbility(0, &bolt);
    Layout();
    // On 800 x 600 the bar spans (180, 540) to (360, 600); slot k's window
    // starts at 6 + 30 k percent of it and its key name fills its lowest rows.
    const CGUIObject* key = bar.GetBar()->FindObject("slot-bg-2")->FindObject("key");
    ASSERT_NE(key, nullptr);
    const sf::Vector2f letter = key->GetGlobalPosition() + 0.5f * key->GetGlobalSize();
    ASSERT_GT(letter.y, 575.0f);
    Drag({216, 560}, letter);
    EXPECT_EQ(bar.GetSelectedAbility(2), &bolt);
    EXPECT_EQ(bar.GetSelectedAbility(0), nullptr);

    // And back onto the key name of the first slot.
    const CGUIObject* first = bar.GetBar()->FindObject("slot-bg-0")->FindObject("key");
    Drag(letter - sf::Vector2f(0, 20), first->GetGlobalPosition() + 0.5f * first->GetGlobalSize());
    EXPECT_EQ(bar.GetSelectedAbility(0), &bolt);
    EXPECT_EQ(bar.GetSelectedAbility(2), nullptr);
}

}  // namespace
