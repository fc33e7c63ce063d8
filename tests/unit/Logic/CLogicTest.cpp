// The game logic: score and difficulty, the death countdown, Escape between
// playing and the pause menu, the notepad's key, and the new game that clears
// the quest items, the quests' progress, their flags and notes.
#include "../Support/Display.h"
#include "Logic/CLogic.h"

#include "../Support/FreezeHolds.h"
#include "../Support/InChild.h"
#include "../Support/StderrCapture.h"
#include "CGame.h"
#include "GUI/CNotepad.h"
#include "GUI/CRoot.h"
#include "GUI/CWindow.h"
#include "Input/CBindManager.h"
#include "Logic/CEquipment.h"
#include "Logic/Quests/CQuest.h"
#include "Logic/Quests/CQuestEvent.h"
#include "Logic/Quests/CQuestManager.h"
#include "ResourceManager/CImage.h"
#include "Utils/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

// CLogic, CGame and CEquipment are reached as singletons, so whatever one test sets is still there
// for the next. The fixture therefore puts the shared state back both before and after each test,
// which also covers a test that stops half way.
class CLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Quietly([&] { mLogic = CLogic::GetSingleton(); });
        Restore();
    }
    void TearDown() override { Restore(); }

    void Restore()
    {
        mLogic->SetState(L"main-menu");
        mLogic->SetDifficultyFactor(1.0f);
        mLogic->SetScore(0);
        // SecondsToStateChange hands out a reference to a static countdown. The death test runs it
        // down, and a test left part way would otherwise give the next death less than its three
        // seconds.
        CLogic::SecondsToStateChange() = 3.0f;
        // Several tests end by checking IsFrozen, and a hold left over from an earlier one would
        // make those checks fail.
        ReleaseEveryHold();
        CGame::GetSingleton()->SetPaused(false);
        CEquipment::GetSingleton()->Clear();
    }

    CLogic* mLogic = nullptr;
};

}  // namespace

TEST_F(CLogicTest, ScoreGainsFollowTheDifficultyFactor)
{
    // The product loses its fraction and is not rounded up: 1.5 x 7 is 10.5 and scores 10. Zero
    // points stay zero at a high factor, and 1.2 x 5 gives a whole 6.
    const struct
    {
        float factor;
        unsigned points, score;
    } cases[] = {{1.0f, 7, 7}, {1.5f, 7, 10}, {3.0f, 0, 0}, {1.2f, 5, 6}};
    for (const auto& c : cases) {
        // Each row starts from zero, so the expected score is that row's gain alone.
        mLogic->SetScore(0);
        mLogic->SetDifficultyFactor(c.factor);
        mLogic->ScoreGained(c.points);
        EXPECT_EQ(mLogic->GetScore(), c.score) << c.factor << " x " << c.points;
    }
}

TEST_F(CLogicTest, DifficultyLevelsSetTheirFactorAndUnknownLevelsNothing)
{
    // Level 3 goes first so that the unknown level 9 meets a factor other than the default 1.0. If
    // 9 reset the factor instead of leaving it alone, the second check would read 1.0 and fail.
    mLogic->SetDifficultyLevel(3);
    EXPECT_FLOAT_EQ(mLogic->GetDifficultyFactor(), 2.0f);
    mLogic->SetDifficultyLevel(9);
    EXPECT_FLOAT_EQ(mLogic->GetDifficultyFactor(), 2.0f);
    mLogic->SetDifficultyLevel(0);
    EXPECT_FLOAT_EQ(mLogic->GetDifficultyFactor(), 1.0f);
}

TEST_F(CLogicTest, DeathTurnsIntoGameOverAfterThreeSecondsOfSteps)
{
    mLogic->SetState(L"death");
    // 110 steps of 0.025 make 2.75 seconds, still short of three. The 15 below bring the total to
    // 3.125, so both checks stand well clear of the limit and rounding in the summed floats cannot
    // decide them.
    for (int step = 0; step < 110; ++step)
        mLogic->FrameStarted(0.025f);
    EXPECT_EQ(mLogic->GetState(), L"death");
    for (int step = 0; step < 15; ++step)
        mLogic->FrameStarted(0.025f);
    EXPECT_EQ(mLogic->GetState(), L"death-ready-to-restart");
    EXPECT_TRUE(CGame::GetSingleton()->IsFrozen());
    // The countdown is full again once it has fired, ready for the next death.
    EXPECT_FLOAT_EQ(CLogic::SecondsToStateChange(), 3.0f);
}

TEST_F(CLogicTest, EscapePausesAndASecondEscapeReturnsToTheGame)
{
    QM_NEEDS_DISPLAY();
    mLogic->SetState(L"playing");
    SKeyEvent escape;
    escape.Code = KeyCodes::Escape;
    StderrCapture captured;
    // The same event is sent twice and the state decides what it does: from playing it leads to
    // the pause menu, from the pause menu back to playing. The paused flag has to follow both
    // ways.
    mLogic->KeyPressed(escape);
    EXPECT_EQ(mLogic->GetState(), L"pause-menu");
    EXPECT_TRUE(CGame::GetSingleton()->IsPaused());
    mLogic->KeyPressed(escape);
    captured.Take();
    EXPECT_EQ(mLogic->GetState(), L"playing");
    EXPECT_FALSE(CGame::GetSingleton()->IsPaused());
}

TEST_F(CLogicTest, NOpensAndClosesTheNotepadAndEscapeClosesItWithoutPausing)
{
    // The flag is static and Restore does not touch it, so the test has to set it back itself. The
    // results are gathered in locals until that is done.
    System::Resource::CImage::dontLoadDataHack = true;
    GUI::CRoot::GetSingleton();  // in-game screens open only over the GUI
    mLogic->SetState(L"playing");
    SKeyEvent n;
    n.Code = CLogic::KEY_NOTEPAD;
    SKeyEvent escape;
    escape.Code = KeyCodes::Escape;
    StderrCapture capture;
    mLogic->KeyPressed(n);
    const bool opened = GUI::CNotepad::GetSingleton()->GetWindow()->GetVisible();
    // Read while the notepad is open, as the freeze is expected to last just as long as the window
    // does.
    const bool frozen = CGame::GetSingleton()->IsFrozen();
    mLogic->KeyPressed(n);
    const bool closed = !GUI::CNotepad::GetSingleton()->GetWindow()->GetVisible();
    // The notepad is opened a second time so that Escape has a window to close. Escape must be
    // used up by that: had it also reached the pause logic, the state below would be pause-menu.
    mLogic->KeyPressed(n);
    mLogic->KeyPressed(escape);
    capture.Take();
    System::Resource::CImage::dontLoadDataHack = false;
    EXPECT_TRUE(opened);
    EXPECT_TRUE(frozen);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(GUI::CNotepad::GetSingleton()->GetWindow()->GetVisible());
    EXPECT_EQ(mLogic->GetState(), L"playing");
    EXPECT_FALSE(CGame::GetSingleton()->IsFrozen());
}

TEST_F(CLogicTest, LettersTypedIntoTheConsoleOpenNoScreen)
{
    System::Resource::CImage::dontLoadDataHack = true;
    mLogic->SetState(L"playing");
    // With the console open the N is a typed letter, not the notepad's key, although the state is
    // playing and the key would otherwise open the screen.
    CGame::GetSingleton()->SetConsoleOpen(true);
    SKeyEvent n;
    n.Code = CLogic::KEY_NOTEPAD;
    StderrCapture capture;
    mLogic->KeyPressed(n);
    // Restore does not close the console, so it is closed here before the checks.
    CGame::GetSingleton()->SetConsoleOpen(false);
    capture.Take();
    System::Resource::CImage::dontLoadDataHack = false;
    // Exists is asked first, so GetSingleton is called only for a notepad that is already there. A
    // key press that made no notepad at all passes too.
    EXPECT_FALSE(GUI::CNotepad::Exists() && GUI::CNotepad::GetSingleton()->GetWindow()->GetVisible());
    EXPECT_FALSE(CGame::GetSingleton()->IsFrozen());
}

TEST_F(CLogicTest, ANewGameStartsEveryQuestAgainWithoutFlagsOrNotes)
{
    QM_NEEDS_DISPLAY();
    System::Resource::CImage::dontLoadDataHack = true;
    StderrCapture capture;
    Quests::CQuestManager* quests = Quests::CQuestManager::GetSingleton();
    for (const char* path : {"data/plot/achievements/elder.xml", "data/plot/achievements/depths.xml"})
        quests->LoadQuest(path);
    Quests::CStatementDisplay accepted(L"elder-quest-accepted");
    // Handling this statement starts the elder quest, which sets a flag and writes one note. That
    // gives the new game something to clear.
    quests->HandleEvent(&accepted);
    // The page count and the flag are copied before StartNewGame, since the call wipes both.
    // Checked later, they show that the empty lists afterwards are the new game's doing.
    const size_t pages = GUI::CNotepad::GetSingleton()->GetPages().size();
    const bool started = quests->FlagDefined(L"elder-quest-started");
    mLogic->StartNewGame(L"no-such-script");
    capture.Take();
    System::Resource::CImage::dontLoadDataHack = false;
    EXPECT_EQ(pages, 1u);
    EXPECT_TRUE(started);
    EXPECT_TRUE(quests->GetFlags().empty());
    EXPECT_TRUE(GUI::CNotepad::GetSingleton()->GetPages().empty());
    // A quest that has not begun has the current number -1, so the accepted quest has to fall back
    // to it as well.
    for (const auto& quest : quests->GetQuests())
        EXPECT_EQ(quest->GetCurrentNumber(), -1) << quest->GetPath();
}

TEST_F(CLogicTest, CheckRestartOnlyLeavesTheGameOverState)
{
    QM_NEEDS_DISPLAY();
    // CheckRestart is tried first in a state it must leave alone, then in the game-over state,
    // from which it goes to the main menu and not straight into a new game.
    mLogic->SetState(L"playing");
    mLogic->CheckRestart();
    EXPECT_EQ(mLogic->GetState(), L"playing");
    mLogic->SetState(L"death-ready-to-restart");
    Quietly([&] { mLogic->CheckRestart(); });
    EXPECT_EQ(mLogic->GetState(), L"main-menu");
}

TEST_F(CLogicTest, ANewGameStartsWithoutQuestItemsAndPlays)
{
    QM_NEEDS_DISPLAY();
    // An item and a paused game are both left over from the play before. The new game has to drop
    // the one and lift the other, even with a script name that does not exist.
    CEquipment::GetSingleton()->AddItem(L"key", L"Old key");
    CGame::GetSingleton()->SetPaused(true);
    Quietly([&] { mLogic->StartNewGame(L"no-such-script"); });
    EXPECT_FALSE(CEquipment::GetSingleton()->ContainsItem(L"key"));
    EXPECT_EQ(mLogic->GetState(), L"playing");
    EXPECT_FALSE(CGame::GetSingleton()->IsPaused());
}

// A cutscene is watched, not played over: a screen open when it starts closes,
// and its keys open none while it runs; afterwards they work again.
TEST_F(CLogicTest, ACutsceneClosesTheOpenScreenAndKeepsOthersShut)
{
    System::Resource::CImage::dontLoadDataHack = true;
    GUI::CRoot::GetSingleton();
    mLogic->SetState(L"playing");
    SKeyEvent n;
    n.Code = CLogic::KEY_NOTEPAD;
    CGame* game = CGame::GetSingleton();
    GUI::CWindow* notepad = GUI::CNotepad::GetSingleton()->GetWindow();
    StderrCapture capture;
    mLogic->KeyPressed(n);
    const bool opened = notepad->GetVisible();
    game->TakeHold(FH_CUTSCENE);
    // Taking the hold does not close the screen by itself; the logic's next frame does. A step of
    // zero is enough and moves no countdown on.
    mLogic->FrameStarted(0.0f);
    const bool closedByCutscene = !notepad->GetVisible() && mLogic->GetOpenGameScreen().empty();
    // The window's own hold must go together with the window. If it stayed, the game would remain
    // frozen after the cutscene let go of its hold.
    const bool windowHoldGone = !game->HasHold(FH_WINDOW);
    mLogic->KeyPressed(n);
    const bool keptShut = !notepad->GetVisible() && mLogic->GetOpenGameScreen().empty();
    game->ReleaseHold(FH_CUTSCENE);
    mLogic->KeyPressed(n);
    const bool reopened = notepad->GetVisible();
    // Closes the reopened notepad, so that the last check finds no hold left.
    mLogic->KeyPressed(n);
    capture.Take();
    System::Resource::CImage::dontLoadDataHack = false;
    EXPECT_TRUE(opened);
    EXPECT_TRUE(closedByCutscene);
    EXPECT_TRUE(windowHoldGone);
    EXPECT_TRUE(keptShut);
    EXPECT_TRUE(reopened);
    EXPECT_FALSE(game->IsFrozen());
}

// The console's freeze holds the world, not the keys: a key held into it and
// one pressed under it stay as the key slots keep them, and act as held once
// the freeze ends. An in-game window opening lets every key go, as before.
TEST_F(CLogicTest, KeysPressedUnderTheConsolesFreezeAreKept)
{
    // The bind manager added here is reached through static calls and Restore does not remove it,
    // so the body runs through InChild.
    InChild([&] {
        using System::Input::CBindManager;
        System::Resource::CImage::dontLoadDataHack = true;
        GUI::CRoot::GetSingleton();
        CBindManager::AddBindManager(L"keys", 0);
        CBindManager* scheme = CBindManager::GetActualBindManager(0);
        scheme->Change("MoveUp", 'w', 0.0f, false);
        scheme->Change("MoveLeft", 'a', 0.0f, false);
        mLogic->SetState(L"playing");
        // Both listeners hear a press, the scheme first, then a step.
        auto press = [&](int code) {
            SKeyEvent key;
            key.Code = code;
            scheme->KeyPressed(key);
            mLogic->KeyPressed(key);
            scheme->FrameStarted(0.025f);
        };
        auto states = [&] { return std::vector<int>{scheme->Check("MoveUp"), scheme->Check("MoveLeft")}; };
        CGame* game = CGame::GetSingleton();
        press('w');
        game->TakeHold(FH_COMMAND);
        press('a');
        // The w had a step before the freeze and went from 1, just pressed, to 2, held. The a was
        // pressed under the freeze, where the step does not move it on, so it is still 1.
        EXPECT_EQ(states(), (std::vector<int>{2, 1}));
        game->ReleaseHold(FH_COMMAND);
        // One step after the freeze is enough to turn the kept press of a from 1 into 2.
        scheme->FrameStarted(0.025f);
        EXPECT_EQ(states(), (std::vector<int>{2, 2}));

        game->TakeHold(FH_COMMAND);
        press(CLogic::KEY_NOTEPAD);
        EXPECT_EQ(mLogic->GetOpenGameScreen(), L"notepad");
        // Opening the notepad lets both keys go, which reads as 8, although the command hold is
        // still taken.
        EXPECT_EQ(states(), (std::vector<int>{8, 8}));
    });
}
