// A player's item slots bar: its square and diamond on screens of two sizes,
// and the inventory it writes back after drags: swaps and moves keep each
// item and its one ability entry, so a passive bonus never stacks.
#include "GUI/CItemSlotsBar.h"

#include "GUI/CItemSlot.h"
#include "GUI/CWindow.h"
#include "ItemSlotTestSupport.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityPerformer.h"

#include <vector>

namespace {

using namespace GUI;

// The bar is filled from player 0's inventory, drags change only what the slots hold, and
// UpdatePlayerData writes the result back. Tests therefore go through Refresh, DragSlot and
// UpdatePlayerData in that order before they look at the player.
class CItemSlotsBarTest : public ItemSlotTest
{
protected:
    void SetUp() override
    {
        ItemSlotTest::SetUp();
        mHolder = mRoot->CreateWindow("holder", true, 28);
        mHolder->SetPosition(0, 0, 100, 100);
        Layout();  // the bar sizes itself from the laid-out root
        Quietly([&] { mBar.Init(mHolder, 0); });
        mBar.GetWindow()->SetVisible(true, true);
        Layout();
    }

    // The bar shows the player's inventory, as the character window does when it opens.
    void Refresh()
    {
        // The false keeps these calls from writing back. A write covers every slot, so writing
        // after the first one would put the slots not yet filled into the inventory.
        Quietly([&] {
            for (unsigned i = 0; i < CItemSlotsBar::SLOTS; ++i)
                mBar.SetSlotItem(i, mPlayer->GetItem(i), false);
        });
        Layout();
    }
    void DragSlot(unsigned from, unsigned to)
    {
        Quietly([&] { Drag(Middle(mBar.GetSlot(from)), Middle(mBar.GetSlot(to))); });
    }
    // Counts the performer's ability entries, which would grow if a write added an item's ability
    // again instead of moving it.
    size_t Entries() const { return mPlayer->GetAbilityPerformer().GetInstances().size(); }

    CWindow* mHolder = nullptr;
    CItemSlotsBar mBar;
};

TEST_F(CItemSlotsBarTest, TheBarIsASquareOfThirtyPercentWithADiamondOfSlots)
{
    // The corner is at 10% of the width and 50% of the height, and the side is 30% of the height:
    // 80, 300 and 180 at 800 x 600, then 192, 540 and 324 at 1920 x 1080.
    const struct
    {
        int width, height;
        sf::Vector2f corner;
        float side;
    } screens[] = {{800, 600, {80, 300}, 180}, {1920, 1080, {192, 540}, 324}};
    for (const auto& screen : screens) {
        SetScreen(screen.width, screen.height);
        Layout();
        // The bar takes its size from the root, so the root is laid out first for the new screen,
        // and the bar again after its update.
        mBar.UpdatePosition();
        Layout();
        const CWindow* window = mBar.GetWindow();
        EXPECT_EQ(window->GetGlobalPosition(), screen.corner) << screen.width;
        EXPECT_FLOAT_EQ(window->GetGlobalSize().x, screen.side) << screen.width;
        EXPECT_FLOAT_EQ(window->GetGlobalSize().y, screen.side) << screen.width;
        EXPECT_EQ(mBar.mSize, sf::Vector2f(screen.side, screen.side));
        // Slots 0 to 3 run clockwise from the top: top, right, bottom, left. With a side of 180
        // slot 1 lies about 120 right of and 60 below the corner.
        const sf::Vector2f places[] = {{0.3333f, 0.0f}, {0.6667f, 0.3333f}, {0.3333f, 0.6667f}, {0.0f, 0.3333f}};
        for (unsigned i = 0; i < CItemSlotsBar::SLOTS; ++i) {
            // A slot fills its parent, so the parent's place is measured and the slot is only
            // checked for the same size.
            const CGUIObject* holder = mBar.GetSlot(i)->GetParent();
            const sf::Vector2f at = holder->GetGlobalPosition() - screen.corner;
            EXPECT_NEAR(at.x, places[i].x * screen.side, 0.01f) << i;
            EXPECT_NEAR(at.y, places[i].y * screen.side, 0.01f) << i;
            EXPECT_NEAR(holder->GetGlobalSize().x, 0.3333f * screen.side, 0.01f) << i;
            EXPECT_EQ(mBar.GetSlot(i)->GetGlobalSize(), holder->GetGlobalSize()) << i;
        }
    }
}

TEST_F(CItemSlotsBarTest, ASwapExchangesInventorySlotsAndAMoveEmptiesTheOldOne)
{
    CItem* bolt = Item(Ability("bolt", "self", "<effect type=\"heal\"/>"));
    CItem* haste = Item(SpeedPassive("haste"));
    Quietly([&] {
        mPlayer->AddItem(bolt, 0);
        mPlayer->AddItem(haste, 1);
    });
    Refresh();
    DragSlot(0, 1);
    mBar.UpdatePlayerData();
    EXPECT_EQ(mPlayer->GetItem(0), haste);
    EXPECT_EQ(mPlayer->GetItem(1), bolt);
    EXPECT_EQ(haste->GetSlot(), 0u);
    // The reference shows the performer's present state, so it serves again after the second write
    // below.
    const CAbilityPerformer& performer = mPlayer->GetAbilityPerformer();
    // The lookup goes from inventory position to entry index to ability: the entry has to follow
    // its item to the new position.
    EXPECT_EQ(performer.GetAbility(performer.FindAbilityIndexByInvPos(1))->GetName(), L"bolt");
    EXPECT_EQ(performer.GetAbility(performer.FindAbilityIndexByInvPos(0))->GetName(), L"haste");

    DragSlot(1, 3);
    // Slot 2 is empty already, so this call matters only for its write, which carries over the
    // drag from 1 to 3.
    mBar.SetSlotItem(2, nullptr, true);  // writes every slot, not only the one set
    EXPECT_EQ(mPlayer->GetItem(1), nullptr);
    EXPECT_EQ(mPlayer->GetItem(3), bolt);
    EXPECT_EQ(mPlayer->GetItems().size(), 2u);
    // A negative index means that no ability belongs to that position.
    EXPECT_LT(performer.FindAbilityIndexByInvPos(1), 0);
    EXPECT_EQ(performer.GetAbility(performer.FindAbilityIndexByInvPos(3))->GetName(), L"bolt");
}

TEST_F(CItemSlotsBarTest, DraggingAPassiveItemBackAndForthAppliesItOnce)
{
    CItem* haste = Item(SpeedPassive("haste"));
    Quietly([&] { mPlayer->AddItem(haste, 0); });
    const float boosted = Speed();
    // If the passive had no effect, the comparison at the end would hold without proving anything.
    ASSERT_GT(boosted, 4.0f);
    const size_t entries = Entries();
    Refresh();
    // Ten round trips and one more move make 21 writes. A bonus added again by even one of them
    // would show in the speed or in the number of entries.
    for (int i = 0; i < 10; ++i) {
        DragSlot(0, 2);
        mBar.UpdatePlayerData();
        DragSlot(2, 0);
        mBar.UpdatePlayerData();
    }
    DragSlot(0, 2);
    mBar.UpdatePlayerData();
    EXPECT_FLOAT_EQ(Speed(), boosted);
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(mPlayer->GetItems(), std::vector<CItem*>{haste});
    EXPECT_EQ(mPlayer->GetItem(2), haste);
}

TEST_F(CItemSlotsBarTest, AReleaseOverNothingKeepsTheItemInTheInventory)
{
    CItem* haste = Item(SpeedPassive("haste"));
    Quietly([&] { mPlayer->AddItem(haste, 1); });
    const float boosted = Speed();
    Refresh();
    // (799, 1) is in the top right corner, far from the bar, which covers x 80 to 260 and y 300 to
    // 480.
    Quietly([&] { Drag(Middle(mBar.GetSlot(1)), {799, 1}); });
    mBar.UpdatePlayerData();
    EXPECT_EQ(mBar.GetSelectedItem(1), haste);
    EXPECT_EQ(mPlayer->GetItem(1), haste);
    EXPECT_FLOAT_EQ(Speed(), boosted);

    // The window closes in the middle of a drag: the item goes home before anything is written.
    mRoot->SendMouseEvent(Middle(mBar.GetSlot(1)).x, Middle(mBar.GetSlot(1)).y, ME_LEFT_PRESSED);
    ASSERT_EQ(CItemSlot::GetDraggedItem(), haste);
    // This must end the drag itself. With the item still lifted, slot 1 would be written as empty
    // and the player would lose it.
    mBar.UpdatePlayerData();
    EXPECT_EQ(mBar.GetSelectedItem(1), haste);
    EXPECT_EQ(mPlayer->GetItem(1), haste);
    // The late release belongs to a drag that is already over.
    mRoot->SendMouseEvent(1, 599, ME_LEFT_RELEASED);
}

}  // namespace
