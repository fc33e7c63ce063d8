// The main loop's stepping and pause logic, without a window.
#include "Support/Display.h"
#include "CGame.h"
#include "EFreezeHold.h"

#include "CTimeManipulator.h"
#include "Console/CConsole.h"

#include "IFrameListener.h"
#include "IJoyListener.h"
#include "IKeyListener.h"
#include "GUI/MenuLook.h"
#include "Logic/CLogic.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/IDrawable.h"
#include "Support/ScratchDir.h"
#include "Support/StderrCapture.h"
#include "Utils/FileUtils.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Records what the loop hands it while a test has armed it.
class CRecordingListener : public IFrameListener, public IKeyListener, public IJoyListener
{
public:
    explicit CRecordingListener(std::vector<EPauseVariant> pauseVariants) : mPauseVariants(pauseVariants) {}

    void FrameStarted(float step) override
    {
        if (mArmed) {
            ++mSteps;
            mLastStep = step;
        }
    }
    // The variant is noted before the answer is worked out, so a listener that declines still
    // shows what it was asked. Arming affects only the note; the answer is the same either way.
    bool FramesDuringPause(EPauseVariant variant) override
    {
        if (mArmed)
            mAskedVariant = variant;
        for (EPauseVariant v : mPauseVariants)
            if (v == variant)
                return true;
        return false;
    }
    void KeyPressed(const SKeyEvent& key) override
    {
        if (mArmed)
            mKeys.push_back(key.Code);
    }
    void JoyButtonPressed(const SJoyButtonEvent& button) override
    {
        if (mArmed)
            mJoyButtons.push_back(button.Button);
    }

    // Starts a new recording with empty counts and lists. mLastStep keeps its old value, so it
    // means something only once mSteps is above zero.
    void Arm()
    {
        mArmed = true;
        mSteps = 0;
        mAskedVariant.reset();
        mKeys.clear();
        mJoyButtons.clear();
    }
    void Disarm() { mArmed = false; }

    int mSteps = 0;
    float mLastStep = 0.0f;
    std::optional<EPauseVariant> mAskedVariant;
    std::vector<int> mKeys;
    std::vector<unsigned> mJoyButtons;

private:
    std::vector<EPauseVariant> mPauseVariants;
    bool mArmed = false;
};

// Registers three listeners that differ only in the pauses they accept, so comparing their step
// counts shows which variant the loop acted on. The game receives raw pointers; the fixture owns
// the listeners.
class CGameLoopTest : public ::testing::Test
{
protected:
    // Every test gets a fresh game, so its listeners are added anew.
    void SetUp() override
    {
        game = CGame::GetSingleton();
        CLogic::GetSingleton()->SetState(L"main-menu");
        for (CRecordingListener* l : {mAlways.get(), mFrozenOnly.get(), mNever.get()}) {
            game->AddFrameListener(l);
            game->AddKeyListener(l);
            game->AddJoyListener(l);
            l->Arm();
        }
    }

    CGame* game = nullptr;
    std::unique_ptr<CRecordingListener> mAlways = std::make_unique<CRecordingListener>(
        std::vector<EPauseVariant>{EPV_PAUSED, EPV_CONSOLE, EPV_FROZEN, EPV_PAUSE_MENU, EPV_LOADING});
    std::unique_ptr<CRecordingListener> mFrozenOnly =
        std::make_unique<CRecordingListener>(std::vector<EPauseVariant>{EPV_FROZEN});
    std::unique_ptr<CRecordingListener> mNever = std::make_unique<CRecordingListener>(std::vector<EPauseVariant>{});
};

TEST_F(CGameLoopTest, ShortFramesAccumulateIntoOneStep)
{
    EXPECT_TRUE(game->AdvanceLogic(0.024f));
    EXPECT_EQ(mNever->mSteps, 0);
    // The two frames add up to 0.048, which is past one step of 0.025; the step is taken and 0.023
    // stays for later frames.
    EXPECT_TRUE(game->AdvanceLogic(0.024f));
    EXPECT_EQ(mNever->mSteps, 1);
    EXPECT_FLOAT_EQ(mNever->mLastStep, 0.025f);
    EXPECT_NEAR(game->GetTimeAccumulator(), 0.023f, 1e-6f);
}

TEST_F(CGameLoopTest, ExactlyOneStepOfTimeTakesNoStep)
{
    // A step needs more than 0.025 waiting, not just as much, so a single frame of that length
    // stays whole in the accumulator.
    game->AdvanceLogic(0.025f);
    EXPECT_EQ(mNever->mSteps, 0);
    EXPECT_FLOAT_EQ(game->GetTimeAccumulator(), 0.025f);
}

TEST_F(CGameLoopTest, LargestFrameTakesFourSteps)
{
    game->AdvanceLogic(0.1f);
    EXPECT_EQ(mNever->mSteps, 4);
    EXPECT_NEAR(game->GetTimeAccumulator(), 0.0f, 1e-6f);
}

struct SPauseCase
{
    bool paused, console, frozen;
    const wchar_t* state;
    std::optional<EPauseVariant> variant;
};

TEST_F(CGameLoopTest, PauseVariantFollowsTheFlags)
{
    // The rows with more than one flag fix the ranking: paused comes before the console, and the
    // console before a freeze. The logic state matters too, as paused alone gives EPV_PAUSED while
    // playing but EPV_PAUSE_MENU in the pause menu.
    const SPauseCase cases[] = {
        {false, false, false, L"playing", std::nullopt},
        {true, false, false, L"playing", EPV_PAUSED},
        {true, false, false, L"pause-menu", EPV_PAUSE_MENU},
        {true, true, false, L"playing", EPV_PAUSED},  // paused wins over the console
        {false, true, true, L"playing", EPV_CONSOLE},
        {false, false, true, L"playing", EPV_FROZEN},
    };
    // All rows run on the same game, so each one sets or clears every flag; otherwise a hold or an
    // open console from an earlier row would decide a later one.
    for (const SPauseCase& c : cases) {
        game->SetPaused(c.paused);
        game->SetConsoleOpen(c.console);
        if (c.frozen)
            game->TakeHold(FH_COMMAND);
        else
            game->ReleaseHold(FH_COMMAND);
        CLogic::GetSingleton()->SetState(c.state);
        EXPECT_EQ(game->ChoosePauseVariant(), c.variant)
            << "paused " << c.paused << " console " << c.console << " frozen " << c.frozen;
    }
}

// Each call brings 0.03, enough for one step of 0.025. Even with leftovers of 0.005, 0.010 and
// 0.015 carried along, no call reaches a second step, so every change in a count is a single step.
TEST_F(CGameLoopTest, OnlyListenersThatWantTheVariantAreStepped)
{
    game->TakeHold(FH_COMMAND);
    game->AdvanceLogic(0.03f);
    EXPECT_EQ(mAlways->mSteps, 1);
    EXPECT_EQ(mFrozenOnly->mSteps, 1);
    EXPECT_EQ(mNever->mSteps, 0);
    EXPECT_EQ(mNever->mAskedVariant, EPV_FROZEN);

    game->ReleaseHold(FH_COMMAND);
    game->SetConsoleOpen(true);
    game->AdvanceLogic(0.03f);
    EXPECT_EQ(mAlways->mSteps, 2);
    EXPECT_EQ(mFrozenOnly->mSteps, 1);

    game->SetConsoleOpen(false);
    game->AdvanceLogic(0.03f);
    EXPECT_EQ(mNever->mSteps, 1);
}

// Only the type is filled in. The rest of the SFML event is a union left uninitialised, so the
// caller has to set the member that belongs to the type before dispatching it; focus and close
// events have none.
sf::Event MakeEvent(sf::Event::EventType type)
{
    sf::Event event;
    event.type = type;
    return event;
}

TEST_F(CGameLoopTest, FocusLossFreezesAndRegainRestoresTheEarlierState)
{
    // The second round starts with a command hold already in place. Regaining the focus may lift
    // only the hold that losing it took, so the game has to stay frozen then, while in the first
    // round it runs again.
    for (bool frozenBefore : {false, true}) {
        if (frozenBefore)
            game->TakeHold(FH_COMMAND);
        else
            game->ReleaseHold(FH_COMMAND);
        EXPECT_TRUE(game->DispatchEvent(MakeEvent(sf::Event::LostFocus)));
        EXPECT_TRUE(game->IsFrozen());
        EXPECT_TRUE(game->DispatchEvent(MakeEvent(sf::Event::GainedFocus)));
        EXPECT_EQ(game->IsFrozen(), frozenBefore);
    }
}

// Escape is expected as 256, which is not SFML's own number for it. The dropped events are sent
// after valid ones, so a leak would show up as an extra entry in the lists.
TEST_F(CGameLoopTest, EventsReachListenersInTheStoredNumbering)
{
    sf::Event key = MakeEvent(sf::Event::KeyPressed);
    key.key = {sf::Keyboard::Escape, false, false, false, false};
    game->DispatchEvent(key);
    key.key.code = sf::Keyboard::Unknown;  // dropped, never indexed
    game->DispatchEvent(key);
    sf::Event joy = MakeEvent(sf::Event::JoystickButtonPressed);
    joy.joystickButton = {1, 7};
    game->DispatchEvent(joy);
    joy.joystickButton = {3, 8};  // joysticks from id 3 are dropped
    game->DispatchEvent(joy);

    EXPECT_EQ(mNever->mKeys, std::vector<int>({256}));
    EXPECT_EQ(mNever->mJoyButtons, std::vector<unsigned>({7}));
}

// Notes its name when it hears a key, and may take another listener off then.
class CNamedKeyListener : public IKeyListener
{
public:
    // The name is noted before any list is changed, so the order of names is the order of the
    // calls. The removals then happen while the game is still passing the same key round.
    void KeyPressed(const SKeyEvent&) override
    {
        mHeard->push_back(mName);
        if (mRemoves)
            CGame::GetSingleton()->RemoveKeyListener(mRemoves);
        if (mRejoins) {
            CGame::GetSingleton()->RemoveKeyListener(mRejoins);
            CGame::GetSingleton()->AddKeyListener(mRejoins);
        }
    }

    std::string mName;
    std::vector<std::string>* mHeard = nullptr;
    IKeyListener* mRemoves = nullptr;
    IKeyListener* mRejoins = nullptr;
};

TEST_F(CGameLoopTest, KeysReachTheCapturingListenersFirstThenTheRestAsTheyWereAdded)
{
    std::vector<std::string> heard;
    // Added from the last to the first, so an order by address would not pass.
    CNamedKeyListener listeners[4];
    const char* names[] = {"late capture", "game b", "capture", "game a"};
    for (int i = 0; i < 4; ++i) {
        listeners[i].mName = names[i];
        listeners[i].mHeard = &heard;
    }
    game->AddKeyListener(&listeners[3]);
    // Capture puts a listener ahead of the ordinary ones even though "game a" joined first; among
    // capturing listeners the order of joining still counts, so "late capture" comes second.
    game->AddKeyListener(&listeners[2], EKeyOrder::Capture);
    game->AddKeyListener(&listeners[1]);
    game->AddKeyListener(&listeners[1]);  // once is enough
    game->AddKeyListener(&listeners[0], EKeyOrder::Capture);
    sf::Event key = MakeEvent(sf::Event::KeyPressed);
    key.key = {sf::Keyboard::Escape, false, false, false, false};
    game->DispatchEvent(key);
    EXPECT_EQ(heard, (std::vector<std::string>{"capture", "late capture", "game a", "game b"}));

    // Taken off while the key goes round, a listener hears it no more.
    listeners[2].mRemoves = &listeners[1];
    // "capture" now takes "game b" off at the start of the round. "game b" was still registered
    // when the key was sent, so the loop has to notice the removal before it gets there.
    heard.clear();
    game->DispatchEvent(key);
    EXPECT_EQ(heard, (std::vector<std::string>{"capture", "late capture", "game a"}));
    game->RemoveKeyListener(&listeners[2]);
    heard.clear();
    game->DispatchEvent(key);
    EXPECT_EQ(heard, (std::vector<std::string>{"late capture", "game a"}));

    // One that left and joined again while the key goes round hears the next key, last.
    game->AddKeyListener(&listeners[1]);
    // "game b" has just been added behind "game a". When "late capture" makes "game a" leave and
    // rejoin, "game a" moves behind "game b" and sits out the current key.
    listeners[0].mRejoins = &listeners[3];
    heard.clear();
    game->DispatchEvent(key);
    EXPECT_EQ(heard, (std::vector<std::string>{"late capture", "game b"}));
    listeners[0].mRejoins = nullptr;
    heard.clear();
    game->DispatchEvent(key);
    EXPECT_EQ(heard, (std::vector<std::string>{"late capture", "game b", "game a"}));
    // The listeners live on this function's stack and the game keeps pointers to them, so they
    // have to leave before the test ends. "capture" is already off, so this also relies on
    // removing an absent listener being harmless.
    for (CNamedKeyListener& listener : listeners)
        game->RemoveKeyListener(&listener);
}

// Notes whether each press it hears is a repeat.
class CRepeatRecorder : public IKeyListener
{
public:
    void KeyPressed(const SKeyEvent& key) override { mRepeats.push_back(key.Repeat); }
    std::vector<bool> mRepeats;
};

TEST_F(CGameLoopTest, APressOfAKeyAlreadyDownIsARepeatUntilItIsLetGoOrTheFocusGoes)
{
    CRepeatRecorder recorder;
    game->AddKeyListener(&recorder);
    sf::Event press = MakeEvent(sf::Event::KeyPressed);
    press.key = {sf::Keyboard::Escape, false, false, false, false};
    sf::Event release = press;
    release.type = sf::Event::KeyReleased;
    sf::Event other = press;
    other.key.code = sf::Keyboard::A;
    // The first Escape is new and the second a repeat. A is new because keys are tracked one by
    // one, and after the release Escape is new again, then a repeat. Releases add nothing to the
    // record.
    for (const sf::Event& event : {press, press, other, release, press, press})
        game->DispatchEvent(event);
    // Escape is still down when the focus goes, and no release is sent for it. Losing the focus
    // has to forget it, or the press that follows would count as a repeat.
    game->DispatchEvent(MakeEvent(sf::Event::LostFocus));
    game->DispatchEvent(MakeEvent(sf::Event::GainedFocus));
    game->DispatchEvent(press);
    game->DispatchEvent(release);
    game->RemoveKeyListener(&recorder);
    EXPECT_EQ(recorder.mRepeats, (std::vector<bool>{false, true, false, false, true, false}));
}

TEST_F(CGameLoopTest, CloseRequestEndsDispatching)
{
    EXPECT_FALSE(game->DispatchEvent(MakeEvent(sf::Event::Closed)));
}

TEST_F(CGameLoopTest, LoadingRoutineShowsTwoIntroFramesThenRunsOnceAndFinishes)
{
    QM_NEEDS_DISPLAY();
    for (bool skipIntro : {false, true}) {
        int calls = 0;
        game->ScheduleLoadingRoutine([&calls](void const*) { ++calls; }, nullptr, skipIntro);
        const int framesBeforeRun = skipIntro ? 0 : 2;
        for (int frame = 0; frame < framesBeforeRun; ++frame) {
            game->MainLoopStep();
            EXPECT_EQ(calls, 0);
            EXPECT_TRUE(game->IsFrozen());
            EXPECT_EQ(game->ChoosePauseVariant(), EPV_LOADING);
        }
        game->MainLoopStep();
        EXPECT_EQ(calls, 1) << "skipIntro " << skipIntro;
        game->AdvanceLogic(0.03f);  // a step slides the loading screen away and ends the routine
        EXPECT_FALSE(game->IsLoadingScheduled());
        EXPECT_FALSE(game->IsFrozen());
        game->MainLoopStep();
        EXPECT_EQ(calls, 1);
    }
}

// A map switch asked for while the last one's loading screen is still going
// (a region walked into on arrival) runs as well; it used to be dropped.
TEST_F(CGameLoopTest, ALoadingRoutineScheduledAfterTheLastOneRanRunsToo)
{
    QM_NEEDS_DISPLAY();
    CTimeManipulator* time = CTimeManipulator::GetSingleton();
    // The time manipulator is shared, so its limit is kept here and put back at the end. With a
    // limit of zero a displayed frame counts as no time, while AdvanceLogic gets its time directly
    // and still steps.
    const float maxStep = time->mMaxStep;
    time->mMaxStep = 0.0f;  // displayed frames take no logic step: the steps are the test's
    int first = 0, second = 0;
    game->ScheduleLoadingRoutine([&first](void const*) { ++first; }, nullptr, true);
    game->MainLoopStep();
    ASSERT_EQ(first, 1);
    ASSERT_TRUE(game->IsLoadingScheduled());  // ran, its loading screen not yet gone
    // The first routine has run but still counts as scheduled. The new one has to take its place
    // and not be turned away because something is pending.
    game->ScheduleLoadingRoutine([&second](void const*) { ++second; }, nullptr, true);
    game->MainLoopStep();
    EXPECT_EQ(second, 1);
    game->AdvanceLogic(0.03f);
    EXPECT_FALSE(game->IsLoadingScheduled());
    game->MainLoopStep();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    time->mMaxStep = maxStep;
}

// A routine that asks for the next switch itself (a map whose arrival moves
// on at once): the next one runs after it.
TEST_F(CGameLoopTest, ALoadingRoutineScheduledByTheRunningOneRunsNext)
{
    CTimeManipulator* time = CTimeManipulator::GetSingleton();
    const float maxStep = time->mMaxStep;
    time->mMaxStep = 0.0f;
    int first = 0, second = 0;
    CGame* loop = game;
    game->ScheduleLoadingRoutine(
        [&first, &second, loop](void const*) {
            ++first;
            loop->ScheduleLoadingRoutine([&second](void const*) { ++second; }, nullptr, true);
        },
        nullptr, true);
    game->MainLoopStep();
    ASSERT_EQ(first, 1);
    // The inner request waits for the next frame. It also has to survive the end of the routine
    // that made it, so clearing the finished routine must not wipe the new one.
    EXPECT_EQ(second, 0);
    game->MainLoopStep();
    EXPECT_EQ(second, 1);
    game->AdvanceLogic(0.03f);
    EXPECT_FALSE(game->IsLoadingScheduled());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    time->mMaxStep = maxStep;
}

TEST_F(CGameLoopTest, BackwardsTimeStepsOnlyConsoleListenersOnRealTime)
{
    CTimeManipulator::GetSingleton()->mMode = CTimeManipulator::MODE_REVERSE;
    // Backwards time keeps two accounts: the accumulator goes down with game time, to -0.1 and
    // then -0.2, while the steps handed out come from the size of the frame, 0.1 / 0.025 = 4 each
    // time, and are positive.
    EXPECT_TRUE(game->AdvanceLogic(-0.1f));
    EXPECT_EQ(mNever->mSteps, 0);
    EXPECT_EQ(mFrozenOnly->mSteps, 0);
    EXPECT_EQ(mAlways->mSteps, 4);  // 0.1 s of real time, as a forward frame of 0.1 s
    EXPECT_FLOAT_EQ(mAlways->mLastStep, 0.025f);
    EXPECT_TRUE(game->AdvanceLogic(-0.1f));
    EXPECT_EQ(mAlways->mSteps, 8);
    EXPECT_FLOAT_EQ(game->GetTimeAccumulator(), -0.2f);
}

TEST_F(CGameLoopTest, LeavingBackwardsTimeForgetsItAtOnce)
{
    CTimeManipulator* time = CTimeManipulator::GetSingleton();
    time->mMode = CTimeManipulator::MODE_REVERSE;
    // If these 30 s were kept as a debt, as much forward time would have to pass before the next
    // step. The first forward frame drops them instead, so 0.03 gives one step and leaves 0.005.
    for (int frame = 0; frame < 300; ++frame)  // 30 s backwards
        game->AdvanceLogic(-0.1f);
    time->mMode = CTimeManipulator::MODE_NORMAL;
    game->AdvanceLogic(0.03f);
    EXPECT_EQ(mNever->mSteps, 1);
    EXPECT_NEAR(game->GetTimeAccumulator(), 0.005f, 1e-6f);
}

TEST_F(CGameLoopTest, ConsoleSlidesDownWhileTimeRunsBackwards)
{
    CConsole* console = CConsole::GetSingleton();
    CTimeManipulator::GetSingleton()->mMode = CTimeManipulator::MODE_REVERSE;
    console->SetVisible(true);
    for (int frame = 0; frame < 5; ++frame)  // half a second; the slide takes a third
        game->AdvanceLogic(-0.1f);
    EXPECT_FLOAT_EQ(console->GetPanelY(), 0.0f);
    EXPECT_TRUE(game->IsConsoleOpen());
}

// A filled box in the drawing list, for what a frame shows.
class CBox : public IDrawable
{
public:
    CBox(sf::FloatRect area, sf::Color colour) : mArea(area), mColour(colour) {}
    void Draw(sf::RenderWindow* window) override
    {
        sf::RectangleShape box({mArea.width, mArea.height});
        box.setPosition(mArea.left, mArea.top);
        box.setFillColor(mColour);
        window->draw(box);
    }

private:
    sf::FloatRect mArea;
    sf::Color mColour;
};

// The autosave after a map switch pictures the new map's world, not a menu,
// the console or a held window that covered it when the save was due; with
// nothing over the world it is the frame as shown.
TEST_F(CGameLoopTest, TheAutosaveAfterAMapSwitchPicturesTheWorldBehindWhatCoversIt)
{
    QM_NEEDS_DISPLAY();
    ScratchDir home;
    std::string& userDir = FileUtils::GetUserDir();
    const std::string keptUserDir = userDir;
    userDir = home.Path().string();
    game->SetRenderWindow(std::make_unique<sf::RenderWindow>(sf::VideoMode(64, 48), "", sf::Style::None));
    CBox world({0, 0, 64, 48}, sf::Color::Red);
    CBox menu({0, 0, 32, 48}, sf::Color::Blue);
    // A larger layer number lies further back, so the red world fills the window and the blue menu
    // covers its left half.
    CDrawableManager::GetSingleton()->RegisterDrawable(&world, GUI::MenuLook::kMenuLayer + 10);
    CDrawableManager::GetSingleton()->RegisterDrawable(&menu, GUI::MenuLook::kMenuLayer);
    // left is the colour expected in the left half: red where the menu has to be kept out of the
    // picture, blue where the frame is taken as shown.
    const struct
    {
        const char* covering;
        sf::Color left;
    } rows[] = {{"pause menu", sf::Color::Red}, {"console", sf::Color::Red}, {"window", sf::Color::Red},
                {"nothing", sf::Color::Blue}};
    for (const auto& row : rows) {
        const std::string covering = row.covering;
        StderrCapture quiet;
        // A green picture goes in before each row, so that a switch that saves no picture fails
        // the colour checks instead of passing on the result of the row before.
        sf::Image stale;
        stale.create(64, 48, sf::Color::Green);
        CLogic::GetSingleton()->SetGameThumbnail(stale);
        if (covering == "pause menu") {
            CLogic::GetSingleton()->SetState(L"pause-menu");
            game->SetPaused(true);
        } else if (covering == "console") {
            CConsole::GetSingleton()->SetVisible(true);
            game->SetConsoleOpen(true);
        } else if (covering == "window") {
            game->TakeHold(FH_COMMAND);
        }
        // The switch ends in a step, and the autosave waits for the frame after it.
        // Another program's window on a shared display takes the focus now and
        // then, and a window without it holds the game as a menu does: such a
        // switch is made again.
        bool focusKept = false;
        // An attempt counts only if the focus was held through both displayed frames. The loop
        // ends with the first such attempt and gives up after 20, which the check below reports.
        for (int attempt = 0; attempt < 20 && !focusKept; ++attempt) {
            game->ReleaseHold(FH_FOCUS);
            game->ScheduleLoadingRoutine([](void const*) {}, nullptr, true);
            game->MainLoopStep();
            focusKept = !game->HasHold(FH_FOCUS);
            game->AdvanceLogic(0.03f);
            game->MainLoopStep();
            focusKept = focusKept && !game->HasHold(FH_FOCUS);
        }
        EXPECT_TRUE(focusKept) << covering;
        EXPECT_FALSE(game->IsLoadingScheduled());
        CLogic::GetSingleton()->SetState(L"main-menu");
        game->SetPaused(false);
        CConsole::GetSingleton()->SetVisible(false);
        game->SetConsoleOpen(false);
        game->ReleaseHold(FH_COMMAND);
        quiet.Take();
        const sf::Image& picture = CLogic::GetSingleton()->GetGameThumbnail();
        ASSERT_EQ(picture.getSize(), sf::Vector2u(64, 48)) << covering;
        // x = 48 lies to the right of the 32 wide menu and shows the world in every row; x = 16
        // lies within the menu and tells the rows apart.
        EXPECT_EQ(picture.getPixel(48, 40), sf::Color::Red) << covering;
        EXPECT_EQ(picture.getPixel(16, 40), row.left) << covering;
    }
    // The boxes are local, so the drawing list must let go of them before they end.
    CDrawableManager::GetSingleton()->UnregisterDrawable(&menu);
    CDrawableManager::GetSingleton()->UnregisterDrawable(&world);
    game->SetRenderWindow(nullptr);
    CLogic::GetSingleton()->SetGameThumbnail(sf::Image());
    userDir = keptUserDir;
}

}  // namespace
