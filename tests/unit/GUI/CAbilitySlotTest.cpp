// Ability slots moved by drag and drop through the GUI root: swaps, a drop
// on an empty slot, a drop back home, out onto another widget, and a release
// over no widget, which gives the ability back; and the slots of a player's
// bar once that player is gone.
#include "GUI/CAbilitySlot.h"

#include "Logic/Abilities/CAbility.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "WidgetTestSupport.h"
#include "WorldWidgetTest.h"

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
    EXPECT_EQ(mA->GetAbility(), &mY);
    EXPECT_EQ(mB->GetAbility(), &mX);
    EXPECT_TRUE(mA->GetDragEnabled() && mB->GetDragEnabled());

    mB->SetSelectedAbility(nullptr);
    EXPECT_FALSE(mB->GetDragEnabled());
    Drag(50, 250);
    EXPECT_EQ(mA->GetAbility(), nullptr);
    EXPECT_FALSE(mA->GetDragEnabled());
    EXPECT_EQ(mB->GetAbility(), &mY);
}

TEST_F(CAbilitySlotTest, ADropBackHomeKeepsTheAbility)
{
    Drag(50, 60);
    EXPECT_EQ(mA->GetAbility(), &mX);
    EXPECT_NE(mA->GetDragIcon(), nullptr);
    EXPECT_TRUE(mA->GetDragEnabled());
}

TEST_F(CAbilitySlotTest, OutOntoAnotherWidgetEmptiesOverNothingGivesBack)
{
    CProbe* other = Probe("other", 21, 50, 50, 20, 20);
    Layout();
    Drag(50, 500, 400);  // onto the probe
    EXPECT_EQ(mA->GetAbility(), nullptr);
    EXPECT_EQ(other->Seen({ME_DROPPED_ON}), std::vector<mouseEvent>{ME_DROPPED_ON});

    Drag(250, 790, 590);  // over no widget
    EXPECT_EQ(mRoot->GetDragSource(), nullptr);
    EXPECT_EQ(mB->GetAbility(), &mY);
    EXPECT_TRUE(mB->GetDragEnabled());
    EXPECT_EQ(CAbilitySlot::GetDraggedAbility(), nullptr);
}

// Two slots of player 0's bar showing abilities while a player plays under
// that number; he goes before a drag or while one is lifted. Both slots read
// and show empty afterwards and the drag carries nothing.
class CPlayersAbilitySlotTest : public WorldWidgetTest
{
protected:
    void SetUp() override
    {
        WorldWidgetTest::SetUp();
        mA = mRoot->CreateAbilitySlot("a", true, 21);
        mA->SetPosition(0, 0, 100, 100, GU_PIXELS);
        mB = mRoot->CreateAbilitySlot("b", true, 21);
        mB->SetPosition(200, 0, 100, 100, GU_PIXELS);
        for (CAbilitySlot* slot : {mA, mB})
            slot->SetPlayerNumber(0);
    }
    void Press(float x) { mRoot->SendMouseEvent(x, 50, ME_LEFT_PRESSED); }
    void Release(float x, float y)
    {
        mNow += 1.0;
        mRoot->SendMouseEvent(x, y, ME_LEFT_RELEASED);
        mNow += 1.0;
        Layout();
    }

    CAbility mX, mY;
    CAbilitySlot* mA = nullptr;
    CAbilitySlot* mB = nullptr;
};

TEST_F(CPlayersAbilitySlotTest, TheSlotsOfAPlayerWhoIsGoneShowEmpty)
{
    const struct
    {
        const char* when;
        bool lifted;
        float releaseX, releaseY;
    } cases[] = {
        {"before a drag onto the other slot", false, 250, 50},
        {"while lifted, dropped on the other slot", true, 250, 50},
        {"while lifted, released over no widget", true, 790, 590},
    };
    for (const auto& c : cases) {
        CPlayer* player = nullptr;
        Quietly([&] {
            player = CPhysicalManager::GetSingleton()->CreatePlayer(L"");
            CPlayerManager::GetSingleton()->RegisterPlayer(player, 0);
        });
        mA->SetSelectedAbility(&mX);
        mB->SetSelectedAbility(&mY);
        Layout();
        ASSERT_EQ(mA->GetAbility(), &mX) << c.when;
        if (c.lifted)
            Press(50);
        Quietly([&] { CPhysicalManager::GetSingleton()->DestroyPhysical(player); });
        EXPECT_EQ(CAbilitySlot::GetDraggedAbility(), nullptr) << c.when;
        if (!c.lifted) {
            EXPECT_EQ(mA->GetAbility(), nullptr) << c.when;
            Layout();
            EXPECT_EQ(mA->GetDragIcon(), nullptr) << c.when;
            Press(50);
        }
        Release(c.releaseX, c.releaseY);
        for (CAbilitySlot* slot : {mA, mB}) {
            EXPECT_EQ(slot->GetAbility(), nullptr) << c.when << " " << slot->GetName();
            EXPECT_EQ(slot->GetDragIcon(), nullptr) << c.when << " " << slot->GetName();
            EXPECT_FALSE(slot->GetDragEnabled()) << c.when << " " << slot->GetName();
        }
        EXPECT_EQ(CAbilitySlot::GetDraggedAbility(), nullptr) << c.when;
    }
}

}  // namespace
