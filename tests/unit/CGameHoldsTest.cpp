// The world's freeze as holds that overlap: a dialog, a cutscene, a map
// switch, the game-over window, the "freeze" command, the lost focus and an
// open in-game window each take and give back their own, and the world stands
// still while any is taken.
#include "Support/Display.h"
#include "CGame.h"

#include "CTimeManipulator.h"
#include "Commands/CCommands.h"
#include "GUI/Cutscene/CCutscenePlayer.h"
#include "GUI/Dialogs/CDialogDisplayer.h"
#include "GUI/Dialogs/CDialogGraph.h"
#include "GUI/WidgetTestSupport.h"
#include "Logic/CLogic.h"
#include "Support/FreezeHolds.h"
#include "Support/ScratchDir.h"
#include "Support/StderrCapture.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

// One thing that happens to the game. A row of the table is a list of these, and Take() turns each
// into a call or event on the object concerned, never into a direct TakeHold, so the test also
// covers who takes which hold.
enum EStep
{
    CUTSCENE_STARTS,
    CUTSCENE_ENDS,
    DIALOG_STARTS,
    DIALOG_ENDS,
    LOAD_STARTS,  // a map switch is asked for and its routine runs
    LOAD_ENDS,    // its loading screen has gone
    GAME_OVER,
    BACK_TO_MENU,  // the game-over window's button
    FREEZE,
    UNFREEZE,
    FOCUS_LOST,
    FOCUS_GAINED,
    WALK_KEY,  // a key of play that opens no window
    NOTEPAD_KEY,  // opens or closes the notepad, an in-game window
};

// What the loop sees after a step.
struct SState
{
    // True while at least one hold is taken, whichever it is.
    bool frozen;
    std::optional<EPauseVariant> variant;  // none: every listener runs
};

const SState kRuns{false, std::nullopt};
const SState kFrozen{true, EPV_FROZEN};
const SState kLoading{true, EPV_LOADING};
// No hold is left here, yet the listeners are still paused: the menu's pause is a state apart from
// the holds, which is why both values are checked.
const SState kInMainMenu{false, EPV_PAUSED};

struct SStep
{
    EStep step;
    SState after;
};

struct SHoldCase
{
    const char* name;
    std::vector<SStep> steps;
};

// The game, its logic, the cutscene player and the dialog window are singletons that live on from
// row to row and test to test. The fixture therefore restores what it changes in them, and Reset()
// brings them back to a running world.
class CGameHoldsTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        Quietly([&] {
            mLogic = CLogic::GetSingleton();
            GUI::CDialogDisplayer::GetSingleton();
            GUI::CCutscenePlayer::GetSingleton();
        });
        WidgetTest::SetUp();
        // Displayed frames take no logic step: the steps are the test's.
        mMaxStep = CTimeManipulator::GetSingleton()->mMaxStep;
        // The old step is saved just before this and put back in TearDown, because the time
        // manipulator is shared with other tests. With 0 here, time moves only where Take() calls
        // AdvanceLogic itself.
        CTimeManipulator::GetSingleton()->mMaxStep = 0.0f;
        // The duration of 600 is far above the 6 (200 frames of 0.03) that LOAD_ENDS can advance,
        // so that CUTSCENE_ENDS is what ends the cutscene, even in the row with a load under it.
        mCutscene = mDir.Write("long.xml", "<root type=\"cutscene\"><showText time=\"0\" duration=\"600\" "
                                           "content=\"a long tale\"/></root>");
        mGraph.AddDialogFile(mDir.Write("dialog.xml", "<root type=\"dialog\"><startNode>0</startNode><node><id>0</id>"
                                                      "<type>npc</type><string>Hello.</string></node></root>"));
        mLogic->SetState(L"playing");
    }
    void TearDown() override
    {
        CTimeManipulator::GetSingleton()->mMaxStep = mMaxStep;
        WidgetTest::TearDown();
    }

    void Take(EStep step)
    {
        CGame* game = CGame::GetSingleton();
        switch (step) {
        case CUTSCENE_STARTS:
            GUI::CCutscenePlayer::GetSingleton()->PlayCutscene(mCutscene);
            break;
        case CUTSCENE_ENDS:
            GUI::CCutscenePlayer::GetSingleton()->StopCutscene();
            break;
        case DIALOG_STARTS:
            GUI::CDialogDisplayer::GetSingleton()->DisplayDialog(&mGraph);
            break;
        case DIALOG_ENDS:
            GUI::CDialogDisplayer::GetSingleton()->ExitDialog();
            break;
        case LOAD_STARTS:
            game->ScheduleLoadingRoutine([](void const*) {}, nullptr, true);
            game->MainLoopStep();
            break;
        case LOAD_ENDS:
            // The screen needs both calls to go away: MainLoopStep runs the loop without moving
            // the logic's time, and AdvanceLogic moves it by 0.03. The bound of 200 frames turns a
            // load that never ends into a failed state check instead of a hang.
            for (int frame = 0; frame < 200 && game->IsLoadingScheduled(); ++frame) {
                game->MainLoopStep();
                game->AdvanceLogic(0.03f);
            }
            break;
        case GAME_OVER:
            mLogic->ShowGameOver();
            break;
        case BACK_TO_MENU:
            mLogic->CheckRestart();
            break;
        case FREEZE:
            CCommands::GetSingleton()->ParseCommand(L"freeze");
            break;
        case UNFREEZE:
            CCommands::GetSingleton()->ParseCommand(L"unfreeze");
            break;
        case FOCUS_LOST:
        case FOCUS_GAINED: {
            sf::Event event;
            // A focus event carries no data besides its type, so nothing else in the union needs a
            // value.
            event.type = step == FOCUS_LOST ? sf::Event::LostFocus : sf::Event::GainedFocus;
            game->DispatchEvent(event);
            break;
        }
        case WALK_KEY:
        case NOTEPAD_KEY: {
            SKeyEvent key;
            // The key goes straight to the logic, past the game's event dispatch. KEY_NOTEPAD is a
            // toggle, and Reset() has no step for the notepad, so each row that presses it does so
            // twice.
            key.Code = step == WALK_KEY ? 'a' : CLogic::KEY_NOTEPAD;
            mLogic->KeyPressed(key);
            break;
        }
        }
    }

    // Brings the game back to play between rows. The cutscene and the dialog end first, by their
    // own calls, so that each gives its hold back itself; ReleaseEveryHold then drops what is
    // left, such as a FREEZE without its UNFREEZE.
    void Reset()
    {
        Quietly([&] {
            GUI::CCutscenePlayer::GetSingleton()->StopCutscene();
            GUI::CDialogDisplayer::GetSingleton()->ExitDialog();
            ReleaseEveryHold();
            // The rows that end in the main menu leave the game paused with no hold taken, which
            // releasing holds does not undo.
            CGame::GetSingleton()->SetPaused(false);
            mLogic->SetState(L"playing");
        });
    }

    CLogic* mLogic = nullptr;
    float mMaxStep = 0.0f;
    ScratchDir mDir;
    std::string mCutscene;
    // The dialog window is handed this graph's address, so the graph has to stay in place while a
    // dialog is shown. The Reset() at the end of the table test ends the dialog before the fixture
    // goes.
    CDialogGraph mGraph;
};

}  // namespace

TEST_F(CGameHoldsTest, TheWorldRunsOnlyWhenEveryHoldIsGivenBack)
{
    QM_NEEDS_DISPLAY();
    // F says only that some hold is taken, not which. The holds are told apart by what remains
    // after one of them ends.
    const SState F = kFrozen;
    // Loading wins over the plain freeze: with both a load and a FREEZE the variant stays L, and
    // it falls back to F when the load ends first.
    const SState L = kLoading;
    // In the first row the cutscene and the dialog each take a hold. DIALOG_ENDS gives back one of
    // the two, so the state must still be F, and only CUTSCENE_ENDS lets the world run. A single
    // shared flag would already give kRuns at the third step.
    const SHoldCase cases[] = {
        {"a dialog ends under a cutscene",
         {{CUTSCENE_STARTS, F}, {DIALOG_STARTS, F}, {DIALOG_ENDS, F}, {CUTSCENE_ENDS, kRuns}}},
        {"a cutscene ends under a dialog",
         {{DIALOG_STARTS, F}, {CUTSCENE_STARTS, F}, {CUTSCENE_ENDS, F}, {DIALOG_ENDS, kRuns}}},
        {"a load during a dialog", {{DIALOG_STARTS, F}, {LOAD_STARTS, L}, {LOAD_ENDS, F}, {DIALOG_ENDS, kRuns}}},
        {"a load under a cutscene, as at a new game",
         {{CUTSCENE_STARTS, F}, {LOAD_STARTS, L}, {LOAD_ENDS, F}, {CUTSCENE_ENDS, kRuns}}},
        {"game over during a cutscene",
         {{CUTSCENE_STARTS, F}, {GAME_OVER, F}, {CUTSCENE_ENDS, F}, {BACK_TO_MENU, kInMainMenu}}},
        {"freeze during a cutscene", {{CUTSCENE_STARTS, F}, {FREEZE, F}, {CUTSCENE_ENDS, F}, {UNFREEZE, kRuns}}},
        {"unfreeze during a cutscene", {{FREEZE, F}, {CUTSCENE_STARTS, F}, {UNFREEZE, F}, {CUTSCENE_ENDS, kRuns}}},
        {"freeze during a dialog", {{DIALOG_STARTS, F}, {FREEZE, F}, {DIALOG_ENDS, F}, {UNFREEZE, kRuns}}},
        {"freeze during a load", {{LOAD_STARTS, L}, {FREEZE, L}, {LOAD_ENDS, F}, {UNFREEZE, kRuns}}},
        {"freeze during game over", {{GAME_OVER, F}, {FREEZE, F}, {UNFREEZE, F}, {BACK_TO_MENU, kInMainMenu}}},
        {"focus lost during a cutscene",
         {{CUTSCENE_STARTS, F}, {FOCUS_LOST, F}, {CUTSCENE_ENDS, F}, {FOCUS_GAINED, kRuns}}},
        {"focus lost during a dialog", {{DIALOG_STARTS, F}, {FOCUS_LOST, F}, {FOCUS_GAINED, F}, {DIALOG_ENDS, kRuns}}},
        {"focus lost during a load", {{LOAD_STARTS, L}, {FOCUS_LOST, L}, {LOAD_ENDS, F}, {FOCUS_GAINED, kRuns}}},
        {"focus lost during game over",
         {{GAME_OVER, F}, {FOCUS_LOST, F}, {FOCUS_GAINED, F}, {BACK_TO_MENU, kInMainMenu}}},
        {"focus lost after freeze", {{FREEZE, F}, {FOCUS_LOST, F}, {UNFREEZE, F}, {FOCUS_GAINED, kRuns}}},
        {"a key of play under freeze", {{FREEZE, F}, {WALK_KEY, F}, {UNFREEZE, kRuns}}},
        {"the notepad under freeze", {{FREEZE, F}, {NOTEPAD_KEY, F}, {NOTEPAD_KEY, F}, {UNFREEZE, kRuns}}},
        {"the notepad under a dialog", {{DIALOG_STARTS, F}, {NOTEPAD_KEY, F}, {NOTEPAD_KEY, F}, {DIALOG_ENDS, kRuns}}},
        {"a dialog over the notepad", {{NOTEPAD_KEY, F}, {DIALOG_STARTS, F}, {DIALOG_ENDS, F}, {NOTEPAD_KEY, kRuns}}},
    };
    CGame* game = CGame::GetSingleton();
    for (const SHoldCase& c : cases) {
        Reset();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            Quietly([&] { Take(c.steps[i].step); });
            // The state is checked after each step, not just at the end, so a world that runs for
            // one step in the middle of a row is caught. EXPECT lets the remaining steps go on,
            // and the message counts steps from 1.
            EXPECT_EQ(game->IsFrozen(), c.steps[i].after.frozen) << c.name << ", step " << i + 1;
            EXPECT_EQ(game->ChoosePauseVariant(), c.steps[i].after.variant) << c.name << ", step " << i + 1;
        }
    }
    // Leaves the singletons running for the next test, whatever the last row did.
    Reset();
}

// An owner that goes while its hold is taken gives it back with it, and only
// its own: the "freeze" command's hold stays.
TEST_F(CGameHoldsTest, AnOwnerThatGoesGivesItsHoldBack)
{
    struct
    {
        const char* name;
        EStep starts;
        EFreezeHold hold;
        // A plain function pointer, so the lambdas in the rows can capture nothing and fetch the
        // singleton themselves.
        void (*goes)();
    } cases[] = {
        {"cutscene player", CUTSCENE_STARTS, FH_CUTSCENE, [] { delete GUI::CCutscenePlayer::GetSingleton(); }},
        {"dialog window", DIALOG_STARTS, FH_DIALOG, [] { delete GUI::CDialogDisplayer::GetSingleton(); }},
        {"game logic at game over", GAME_OVER, FH_GAME_OVER, [] { delete CLogic::GetSingleton(); }},
        {"game logic with the notepad open", NOTEPAD_KEY, FH_WINDOW, [] { delete CLogic::GetSingleton(); }},
    };
    // The game never deletes these singletons: each row goes in a child of its
    // own, so no later row or test meets the state their going leaves.
    for (const auto& c : cases) {
        // The child exits with 0 when the owner's hold went and the command's stayed, with 2 when
        // the owner never took its hold, and with 3 when the wrong holds remain. FREEZE comes
        // first so that there is a foreign hold to lose.
        EXPECT_EXIT(
            {
                // The death test takes standard error already: no Quietly here.
                CGame* game = CGame::GetSingleton();
                Take(FREEZE);
                Take(c.starts);
                if (!game->HasHold(c.hold)) {
                    // Without this check a hold that was never taken would look the same as one
                    // properly given back.
                    fprintf(stderr, "the hold was never taken\n");
                    // _exit skips the exit handlers and static destructors, which would otherwise
                    // run in a child that shares its state with the test run.
                    _exit(2);
                }
                c.goes();
                if (game->HasHold(c.hold))
                    fprintf(stderr, "its hold stays taken\n");
                if (!game->HasHold(FH_COMMAND))
                    fprintf(stderr, "the freeze command's hold went with it\n");
                _exit(!game->HasHold(c.hold) && game->HasHold(FH_COMMAND) ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "")
            << c.name;
    }
}
