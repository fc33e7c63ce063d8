// The in-game screens' show and hide rules: which windows a screen name leaves
// visible, the cursor under a mouse-look scheme, the option choosers behind
// the HUD, the game-over window's buttons and the death that leads to it.
#include "../Support/Display.h"
#include "GUI/CGameScreens.h"

#include "../Support/StderrCapture.h"
#include "../Support/WorldFixture.h"
#include "CGame.h"
#include "CGameOptions.h"
#include "GUI/CButton.h"
#include "GUI/CInGameOptionChooser.h"
#include "GUI/CSaveScreen.h"
#include "GUI/CWindow.h"
#include "Input/CBindManager.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "WidgetTestSupport.h"

namespace {

using System::Input::CBindManager;

// Most tests work on the fixture's own screens. Those that go through state changes use the
// screens that CLogic holds, since the logic acts on its own set and would leave mScreens
// untouched.
class CGameScreensRulesTest : public WidgetTest
{
protected:
    // The base fixture comes first because the screens build their windows in the GUI it sets up,
    // and the world is cleared so that no player of an earlier test is found.
    void SetUp() override
    {
        WidgetTest::SetUp();
        CPhysicalManager::GetSingleton()->Clear(true);
        Quietly([&] { mScreens = std::make_unique<GUI::CGameScreens>(); });
    }

    // The order mirrors SetUp: the screens go while the GUI they were built in is still there, and
    // the base fixture is taken down last.
    void TearDown() override
    {
        Quietly([&] {
            mScreens.reset();
            CPhysicalManager::GetSingleton()->Clear(true);
            WidgetTest::TearDown();
        });
    }

    bool CursorShown() { return mRoot->FindObject("cursor")->GetVisible(); }
    // The screens are a parameter because the caller may mean those of CLogic. The cast is
    // unchecked, so the name must belong to a button; an absent name gives null, which callers
    // assert on before use.
    GUI::CButton* GameOverButton(GUI::CGameScreens& screens, const char* name)
    {
        return static_cast<GUI::CButton*>(screens.GetGameOver()->FindObject(name));
    }

    std::unique_ptr<GUI::CGameScreens> mScreens;
};

TEST_F(CGameScreensRulesTest, AScreenNameHidesTheGameOverWindowAndTheLoadScreenUnlessItNamesThem)
{
    GUI::CGameScreens& s = *mScreens;
    s.Show(L"game-over");
    EXPECT_TRUE(s.GetGameOver()->GetVisible());
    EXPECT_TRUE(CursorShown());
    // A listing replaces the game-over window, and the name's last digit picks the player, so the
    // second listing stays hidden.
    Quietly([&] { s.Show(L"controls0"); });
    EXPECT_FALSE(s.GetGameOver()->GetVisible());
    EXPECT_TRUE(s.GetControls(0)->GetVisible());
    EXPECT_FALSE(s.GetControls(1)->GetVisible());

    Quietly([&] { s.Show(L"load-game"); });
    EXPECT_TRUE(s.GetSaveScreen()->GetWindow()->GetVisible());
    EXPECT_FALSE(s.GetSaveScreen()->IsSaveMode());
    // An unknown name still closes the two special windows, because they are hidden for whatever
    // name does not match them. The listing opened earlier is not affected.
    s.Show(L"no-such-screen");
    EXPECT_FALSE(s.GetSaveScreen()->GetWindow()->GetVisible());
    EXPECT_FALSE(s.GetGameOver()->GetVisible());
    EXPECT_TRUE(s.GetControls(0)->GetVisible());  // nothing else changes

    s.Hide(L"controls1");  // either name hides both listings
    EXPECT_FALSE(s.GetControls(0)->GetVisible());
    s.HideAll();
    for (unsigned i = 0; i < 2; ++i)
        EXPECT_FALSE(s.GetControls(i)->GetVisible());
}

// Opened from the game-over window, the load screen lists the saves that exist
// and no empty rows (nor their blank pictures) below them.
TEST_F(CGameScreensRulesTest, TheLoadScreenShowsARowForEachSaveThatExistsOnly)
{
    GUI::CGameScreens& s = *mScreens;
    CLogic* logic = CLogic::GetSingleton();
    const std::string dir = CGameOptions::GetSingleton()->mUserDir;
    // The expected number comes from the user's directory itself, so the test holds whatever saves
    // are there. With just game.save and game2.save loadable it is 2, and with none it is 0.
    int saves = logic->CanLoadGame(dir + "/game.save") ? 1 : 0;
    for (int k = 0; k < 4; ++k)
        saves += logic->CanLoadGame(dir + "/game" + std::to_string(k) + ".save") ? 1 : 0;
    s.Show(L"game-over");
    Quietly([&] { s.Show(L"load-game"); });
    ASSERT_TRUE(s.GetSaveScreen()->GetWindow()->GetVisible());
    int shown = 0;
    for (int k = 0; k < GUI::CSaveScreen::SLOTS; ++k) {
        GUI::CGUIObject* slot = s.GetSaveScreen()->GetWindow()->FindObject("save-slot" + std::to_string(k));
        ASSERT_NE(slot, nullptr) << k;
        GUI::CGUIObject* thumb = slot->FindObject("save-slot" + std::to_string(k) + "-thumb");
        ASSERT_NE(thumb, nullptr) << k;
        // The picture has a visibility flag of its own, so hiding the row alone could leave a
        // blank picture switched on.
        EXPECT_EQ(thumb->GetVisible(), slot->GetVisible()) << k;
        shown += slot->GetVisible() ? 1 : 0;
    }
    EXPECT_EQ(shown, saves);
}

TEST_F(CGameScreensRulesTest, ThePreviousScreenIsAlwaysTheGameOverWindow)
{
    GUI::CGameScreens& s = *mScreens;
    // The list mixes ordinary names, one without a window here and the empty string, to show that
    // ShowPrevious does not depend on what was shown before.
    for (const wchar_t* before : {L"hud", L"load-game", L"editor", L""}) {
        Quietly([&] { s.Show(before); });
        s.ShowPrevious();
        EXPECT_TRUE(s.GetGameOver()->GetVisible()) << before;
        EXPECT_FALSE(s.GetSaveScreen()->GetWindow()->GetVisible()) << before;
    }
    s.Hide(L"game-over");
    EXPECT_FALSE(s.GetGameOver()->GetVisible());
}

TEST_F(CGameScreensRulesTest, TheLoadButtonOpensTheLoadScreenAndExitWaitsForTheEndOfTheDeath)
{
    QM_NEEDS_DISPLAY();
    CLogic* logic = CLogic::GetSingleton();
    GUI::CGameScreens& s = *logic->GetGameScreens();
    s.Show(L"game-over");
    GUI::CButton* load = GameOverButton(s, "load-game-button");
    ASSERT_TRUE(load && !load->mOnClickString.empty());
    // Calling the stored handler with the button's stored string does what a click would, without
    // needing mouse events or a layout.
    Quietly([&] { load->mOnClickString(load->mClickString); });
    EXPECT_TRUE(s.GetSaveScreen()->GetWindow()->GetVisible());
    EXPECT_FALSE(s.GetSaveScreen()->IsSaveMode());
    EXPECT_FALSE(s.GetGameOver()->GetVisible());
    s.ShowPrevious();  // the load screen's cancel
    EXPECT_TRUE(s.GetGameOver()->GetVisible());

    GUI::CButton* exit = GameOverButton(s, "exit-button");
    ASSERT_TRUE(exit && !exit->mOnClick.empty());
    // While the death is still running the exit button must do nothing: neither the state nor the
    // window changes.
    Quietly([&] { logic->SetState(L"death"); });
    s.Show(L"game-over");
    Quietly([&] { exit->mOnClick(); });
    EXPECT_EQ(logic->GetState(), L"death");
    EXPECT_TRUE(s.GetGameOver()->GetVisible());
    // Only the state differs from the attempt above. Now the same handler leads to the main menu
    // and closes the window.
    Quietly([&] { logic->SetState(L"death-ready-to-restart"); });
    s.Show(L"game-over");
    Quietly([&] { exit->mOnClick(); });
    EXPECT_EQ(logic->GetState(), L"main-menu");
    EXPECT_FALSE(s.GetGameOver()->GetVisible());
}

TEST_F(CGameScreensRulesTest, TheDeathStateEndsInTheGameOverWindowAfterThreeSeconds)
{
    QM_NEEDS_DISPLAY();
    CLogic* logic = CLogic::GetSingleton();
    GUI::CGameScreens& s = *logic->GetGameScreens();
    // The countdown is shared by reference and outlives a single test, so it is set to a known
    // value before the death begins.
    CLogic::SecondsToStateChange() = 3.0f;
    Quietly([&] { logic->SetState(L"playing"); });
    Quietly([&] { s.Show(L"controls0"); });
    Quietly([&] { logic->SetState(L"death"); });
    const float step = 1.0f / 40.0f;
    // 110 steps of 0.025 seconds make 2.75 seconds, just short of the limit of three.
    for (int i = 0; i < 110; ++i)
        logic->FrameStarted(step);
    EXPECT_EQ(logic->GetState(), L"death");
    EXPECT_FALSE(s.GetGameOver()->GetVisible());
    // Another 15 steps bring the total to 3.125 seconds, past the limit with enough margin for
    // rounding in the summed steps.
    for (int i = 0; i < 15; ++i)
        logic->FrameStarted(step);
    EXPECT_EQ(logic->GetState(), L"death-ready-to-restart");
    EXPECT_TRUE(s.GetGameOver()->GetVisible());
    EXPECT_FALSE(s.GetControls(0)->GetVisible());
    EXPECT_TRUE(CGame::GetSingleton()->IsFrozen());
    // The listing opened before the death must be forgotten as well as hidden, or the logic would
    // still count it as open.
    EXPECT_TRUE(logic->GetOpenGameScreen().empty());
    // The countdown is back at its full length, ready for the next death.
    EXPECT_FLOAT_EQ(CLogic::SecondsToStateChange(), 3.0f);
    EXPECT_TRUE(CGame::GetSingleton()->HasHold(FH_GAME_OVER));
    // Restarting gives up the game-over hold. No other hold is left, so the game runs again.
    Quietly([&] { logic->CheckRestart(); });
    EXPECT_FALSE(CGame::GetSingleton()->IsFrozen());
}

TEST_F(CGameScreensRulesTest, APlayerWhoAimsWithTheMouseKeepsTheCursorWhenAListingCloses)
{
    WorldFixture::QuietPlayer(L"", 0);
    Quietly([] { CBindManager::AddBindManager(L"look", 0); });
    CBindManager* scheme = CBindManager::GetActualBindManager(0);
    GUI::CGameScreens& s = *mScreens;
    // Showing the listing turns the cursor on in both rounds, so the state after Hide comes from
    // the scheme's mouse-look setting and not from the round before.
    for (bool look : {true, false}) {
        scheme->SetMouseLook(look);
        Quietly([&] { s.Show(L"controls0"); });
        EXPECT_TRUE(CursorShown());
        s.Hide(L"controls0");
        EXPECT_EQ(CursorShown(), look);
    }
}

// Hidden with the HUD (a window or a cutscene over the world), a player's ring
// stays open and is back with the HUD.
TEST_F(CGameScreensRulesTest, HidingTheHudCoversTheChoosersOfThePlayersThereAreUntilItIsBack)
{
    CPlayer* player = WorldFixture::QuietPlayer(L"", 0);
    CInGameOptionChooser* chooser = nullptr;
    // The chooser needs an existing player, options and a call of Show before covering it means
    // anything; the assertion below makes sure it is really open.
    Quietly([&] { chooser = CInGameOptionChooser::ForPlayer(player); });
    ASSERT_TRUE(chooser);
    chooser->SetOptions({"one"});
    chooser->Show();
    ASSERT_TRUE(chooser->IsVisible());
    const size_t choosers = CInGameOptionChooser::GetActiveChoosers().size();
    mScreens->Hide(L"hud");
    // Covering is separate from visibility: the buttons disappear, but the chooser still counts as
    // visible and stays in the active list, so its options survive until the HUD returns.
    EXPECT_TRUE(chooser->IsCovered());
    EXPECT_FALSE(chooser->ButtonsShown());
    EXPECT_TRUE(chooser->IsVisible());
    EXPECT_EQ(CInGameOptionChooser::GetActiveChoosers().size(), choosers);
    // There is no second player, so hiding the HUD has also shown that it copes with a missing
    // one.
    EXPECT_EQ(CPlayerManager::GetSingleton()->GetPlayerByNumber(1), nullptr);
    Quietly([&] { mScreens->Show(L"hud"); });
    EXPECT_FALSE(chooser->IsCovered());
    EXPECT_TRUE(chooser->IsVisible());
}

}  // namespace
