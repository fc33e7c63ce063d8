// The ability slot bars: what a slot shows, and the indices into the player's
// owned abilities that reach the controller.
#include "GUI/CGameScreens.h"

#include "../Support/StderrCapture.h"
#include "Input/CPlayerController.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "../Support/WorldFixture.h"
#include "GUI/CInventoryDisplayer.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"

namespace {

// The player owns three abilities in a fixed order, so mFirst, mSecond and mThird have the indices
// 0, 1 and 2. mNotOwned is left out on purpose.
class CGameScreensTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        mPlayer = QuietPlayer(L"", 0);
        for (CAbility* owned : {&mFirst, &mSecond, &mThird}) {
            SAbilityInstance instance;
            instance.mAbility = owned;
            mPlayer->GetAbilityPerformer().GetInstances().push_back(instance);
        }
    }

    void TearDown() override
    {
        Quietly([&] { WorldFixture::TearDown(); });
    }

    // Reads the controller of the player made in SetUp. A value of -1 stands for a slot with
    // nothing to cast.
    std::vector<int> Indices() const
    {
        const CPlayerController* c = mPlayer->GetPlayerController();
        return {c->GetSlotIndex(0), c->GetSlotIndex(1), c->GetSlotIndex(2)};
    }

    // As a direct member this is constructed before SetUp runs and destroyed after TearDown,
    // unlike a pointer that the fixture could reset in between.
    GUI::CGameScreens mScreens;
    CPlayer* mPlayer = nullptr;
    CAbility mFirst, mSecond, mThird, mNotOwned;
};

}  // namespace

TEST_F(CGameScreensTest, ASlotHandsTheIndexOfTheOwnedAbilityToTheController)
{
    EXPECT_EQ(Indices(), (std::vector<int>{-1, -1, -1}));
    mScreens.SetSlotAbility(0, 1, &mThird);
    EXPECT_EQ(mScreens.GetSlotAbility(0, 1), &mThird);
    EXPECT_EQ(Indices(), (std::vector<int>{-1, 2, -1}));

    mScreens.SetSlotAbility(0, 2, &mThird);  // two slots, one ability: one index
    EXPECT_EQ(Indices(), (std::vector<int>{-1, 2, 2}));

    // The bar keeps whatever ability it is given, but one the player does not own has no index, so
    // the controller gets -1 for that slot.
    mScreens.SetSlotAbility(0, 1, &mNotOwned);
    EXPECT_EQ(mScreens.GetSlotAbility(0, 1), &mNotOwned);
    EXPECT_EQ(Indices(), (std::vector<int>{-1, -1, 2}));

    mScreens.SetSlotAbility(0, 2, nullptr);
    EXPECT_EQ(mScreens.GetSlotAbility(0, 2), nullptr);
    EXPECT_EQ(Indices(), (std::vector<int>{-1, -1, -1}));
}

TEST_F(CGameScreensTest, ASlotAboveTwoChangesNoSlotButRewritesTheIndices)
{
    mScreens.SetSlotAbility(0, 0, &mSecond);
    // The wrong value shows whether the indices are sent again: the rejected slot 5 must still
    // turn this 7 back into 1, the index of mSecond.
    mPlayer->GetPlayerController()->SetSlotIndex(0, 7);  // stale, e.g. from a drag
    mScreens.SetSlotAbility(0, 5, &mFirst);
    EXPECT_EQ(mScreens.GetSlotAbility(0, 5), nullptr);
    EXPECT_EQ(mScreens.GetSlotAbility(0, 3), nullptr);
    EXPECT_EQ(Indices(), (std::vector<int>{1, -1, -1}));
}

TEST_F(CGameScreensTest, ABarWithoutItsPlayerKeepsItsSlotsAndTouchesNoOne)
{
    // The bar belongs to the screens and not to the player, so it can be filled before that player
    // exists, and player 0's indices must not change.
    mScreens.SetSlotAbility(1, 0, &mFirst);  // no player 1
    EXPECT_EQ(mScreens.GetSlotAbility(1, 0), &mFirst);
    EXPECT_EQ(mScreens.GetSlotAbility(0, 0), nullptr);
    EXPECT_EQ(Indices(), (std::vector<int>{-1, -1, -1}));
    mScreens.SetSlotAbility(2, 0, &mFirst);  // no such bar
    EXPECT_EQ(mScreens.GetSlotAbility(2, 0), nullptr);
}

TEST_F(CGameScreensTest, ALoadedPlayerKeepsItsSlotsThroughTheAbilitiesScreen)
{
    mScreens.SetSlotAbility(0, 1, &mThird);
    // A save game makes the player anew; its controller starts empty.
    CPlayer* loaded = QuietPlayer(L"", 0);
    // The abilities are owned in another order than before, so mThird is now 0 and mFirst is 1.
    // Indices kept from the old player would point at the wrong ones.
    for (CAbility* owned : {&mThird, &mFirst}) {
        SAbilityInstance instance;
        instance.mAbility = owned;
        loaded->GetAbilityPerformer().GetInstances().push_back(instance);
    }
    // Setting one slot sends the whole bar, so slot 1, filled for the old player, reaches the new
    // controller too.
    mScreens.SetSlotAbility(0, 0, &mFirst);
    mScreens.Show(L"abilities0");
    mScreens.Hide(L"abilities0");
    // Indices() reads the earlier player, so the new controller is asked directly.
    const CPlayerController* c = loaded->GetPlayerController();
    EXPECT_EQ(c->GetSlotIndex(0), 1);
    EXPECT_EQ(c->GetSlotIndex(1), 0);
    EXPECT_EQ(c->GetSlotIndex(2), -1);
    EXPECT_EQ(mScreens.GetSlotAbility(0, 1), &mThird);

    mScreens.EmptySlots();
    EXPECT_EQ(mScreens.GetSlotAbility(0, 1), nullptr);
    EXPECT_EQ(c->GetSlotIndex(1), -1);
}

TEST_F(CGameScreensTest, TheExperienceLineDropsTheFractions)
{
    // The values are cut, not rounded: 57.9 gives 57, where rounding would give 58. Taking the
    // label from the localizer keeps the check independent of the language.
    EXPECT_EQ(GUI::ExperienceLine(57.9f, 120.0f), CLocalizator::GetSingleton()->GetText("UI_XP") + L"57/120");
    EXPECT_EQ(GUI::ExperienceLine(1234.9f, 2000.5f), CLocalizator::GetSingleton()->GetText("UI_XP") + L"1234/2000");
}

TEST_F(CGameScreensTest, ATabOfAHiddenWindowChangesNothing)
{
    mScreens.SetActiveAbilityScreen(L"abilities-support");
    EXPECT_EQ(mScreens.GetActiveTree(0), L"abilities-fire");
    EXPECT_FALSE(mScreens.GetAbilities(0)->GetVisible());
    // Only the window's own flag is set, so its pages keep theirs and the later checks see what
    // the tab switch did.
    mScreens.GetAbilities(0)->SetVisible(true, false);
    // An unknown page is ignored even while the window is open, so the active tree stays valid.
    mScreens.SetActiveAbilityScreen(L"no-such-page");
    EXPECT_EQ(mScreens.GetActiveTree(0), L"abilities-fire");
    mScreens.SetActiveAbilityScreen(L"abilities-support");
    EXPECT_EQ(mScreens.GetActiveTree(0), L"abilities-support");
    EXPECT_TRUE(mScreens.GetAbilities(0)->FindObject("abilities-support")->GetVisible());
    EXPECT_FALSE(mScreens.GetAbilities(0)->FindObject("abilities-fire")->GetVisible());
    mScreens.HideAll();
}
