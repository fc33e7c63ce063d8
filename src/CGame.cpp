#include "CGame.h"

#include "Audio/CAudioManager.h"
#include "CEventTranslator.h"
#include "CGameOptions.h"
#include "CTimeManipulator.h"
#include "Commands/CCommands.h"
#include "Console/CConsole.h"
#include "GUI/CMenuScreens.h"
#include "GUI/MenuLook.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "IFrameListener.h"
#include "IJoyListener.h"
#include "IKeyListener.h"
#include "IMouseListener.h"
#include "Input/CBindManager.h"
#include "Input/CInputHandler.h"
#include "Logic/CLogic.h"
#include "Logic/Quests/CQuestManager.h"
#include "Map/CMapManager.h"
#include "Rendering/CCamera.h"
#include "Rendering/CDrawableManager.h"
#include "Utils/CClock.h"
#include "Utils/CRand.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>

bool CGame::dontLoadWindowHack = false;

namespace {
const float kStepTime = 0.025f;
const int kLoadingIntroFrames = 2;

// Calls every listener of the set, in the set's order. A call may add or remove
// listeners, itself among them: the walk goes on after the one just called, so
// one that has left is not called, and one that joins runs now only when it
// sorts after the current one.
template <typename Listener, typename Call>
void ForEachListener(const std::set<Listener*>& listeners, Call call)
{
    for (auto it = listeners.begin(); it != listeners.end();) {
        Listener* listener = *it;
        call(listener);
        it = listeners.upper_bound(listener);
    }
}
}  // namespace

CGame::CGame()
    : mPaused(false),
      mConsoleOpen(false),
      mShowingFps(false),
      mKeyListenersJoined(0),
      mHandingOutMouseEvent(false),
      mMouseEventTaken(false),
      mTimeAccumulator(0.0f),
      mRealTimeAccumulator(0.0f),
      mStepTime(kStepTime),
      mLoadingScheduled(false),
      mLoadingExecuted(false),
      mLoadingFrames(0),
      mLoadingData(nullptr),
      mAutosavePending(false),
      mEnded(false),
      mClearColor(sf::Color::Black)
{
    fprintf(stderr, "CGame::CGame()\n");
    fflush(stderr);
}

// The options create bind managers, which register with the game as listeners:
// that needs a finished CGame, so the window and the options come here.
void CGame::OnCreated()
{
    if (!dontLoadWindowHack) {
        OpenFirstWindow();
        StringUtils::InitializeValidChars();
        CGameOptions* options = CGameOptions::GetSingleton();
        options->LoadOptions();
        options->UpdateWindow();
        QM_ASSERT(mRenderWindow && "CGame::CGame(): unable to create RenderWindow\n", "src/CGame");
    }
    fflush(stderr);
}

CGame::~CGame()
{
    fprintf(stderr, "CGame::~CGame()\n");
    Cleanup();
}

void CGame::OpenFirstWindow()
{
    sf::ContextSettings settings(24, 8, 0);
    SetRenderWindow(std::make_unique<sf::RenderWindow>(sf::VideoMode(800, 600, CGameOptions::WindowDepth(32)), "",
                                                       sf::Style::None, settings));
}

void CGame::SetRenderWindow(std::unique_ptr<sf::RenderWindow> window)
{
    TakeWaitingClose();
    if (mEnded && window)
        return;
    mRenderWindow = std::move(window);
    if (mRenderWindow)
        mRenderWindow->setMouseCursorVisible(false);  // the game draws its own cursor
}

void CGame::EndGame()
{
    mEnded = true;
    if (mRenderWindow)
        mRenderWindow->close();
}

void CGame::TakeWaitingClose()
{
    if (!mRenderWindow || !mRenderWindow->isOpen())
        return;
    sf::Event event;
    while (mRenderWindow->pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            EndGame();
            return;
        }
    }
}

void CGame::ScheduleLoadingRoutine(LoadingRoutine routine, void const* data, bool skipIntro)
{
    mLoadingRoutine = routine;
    mLoadingData = data;
    mLoadingScheduled = true;
    mLoadingFrames = skipIntro ? 3 : 0;
    // Asked for while the last routine's loading screen slides away: this one runs too.
    mLoadingExecuted = false;
}

namespace {

GUI::CTextArea* FpsText()
{
    if (!GUI::CRoot::Exists())
        return nullptr;
    return dynamic_cast<GUI::CTextArea*>(GUI::CRoot::GetSingleton()->FindObject("fpstext"));
}

}  // namespace

void CGame::SetShowingFps(bool showing)
{
    mShowingFps = showing;
    if (GUI::CTextArea* text = FpsText())
        text->SetVisible(showing, true);
}

void CGame::SetQuickLoadMap(const std::string& map)
{
    mQuickLoadMap = map;
}

void CGame::Run()
{
    CConsole::GetSingleton();
    GUI::CRoot::GetSingleton();
    CInputHandler::GetSingleton();
    // The menus bind the logic's members, so they are shown once it stands.
    CLogic::GetSingleton()->GetMenuScreens()->Show(L"main-menu");
    CCamera::GetSingleton();
    Audio::CAudioManager::GetSingleton();
    CLogic::PlayMenuMusic();
    Quests::CQuestManager::GetSingleton();
    CClock::GetSingleton();
    CRand* random = CRand::GetSingleton();

    random->Seed(static_cast<int32_t>(time(nullptr)));

    if (mQuickLoadMap)
        CLogic::GetSingleton()->ViewMap(*mQuickLoadMap);
    else
        CCommands::GetSingleton()->ParseCommand(L"exec startup");

    CTimeManipulator::GetSingleton()->mMaxStep = 0.1f;
    mClearColor = sf::Color(0, 0, 0, 0);

    while (mRenderWindow && mRenderWindow->isOpen())
        MainLoopStep();
}

void CGame::MainLoopStep()
{
    RunLoadingIntro();
    // Time since the previous frame's reading: one whole displayed frame.
    float frameTime = mFrameClock.restart().asSeconds();
    if (!AdvanceLogic(CTimeManipulator::GetSingleton()->ProcessTime(frameTime)))
        return;
    UpdateFpsText();
    DrawFrame();
    CClock::GetSingleton()->Update();
}

void CGame::RunLoadingIntro()
{
    if (!mLoadingScheduled)
        return;
    TakeHold(FH_LOADING);
    ++mLoadingFrames;
    if (mLoadingFrames <= kLoadingIntroFrames) {
        CLogic::GetSingleton()->ShowLoading(true, true);
    } else if (!mLoadingExecuted) {
        // Marked first, and called on a copy: a switch the routine itself asks
        // for replaces the stored one and runs after it.
        mLoadingExecuted = true;
        const LoadingRoutine routine = mLoadingRoutine;
        routine(mLoadingData);
    }
}

bool CGame::AdvanceLogic(float scaledFrameTime)
{
    const bool reversed = CTimeManipulator::GetSingleton()->mMode == CTimeManipulator::MODE_REVERSE;
    if (!reversed) {
        // Time that ran backwards is not owed once it runs forward again.
        if (mTimeAccumulator < 0.0f)
            mTimeAccumulator = 0.0f;
        mRealTimeAccumulator = 0.0f;
    }
    mTimeAccumulator += scaledFrameTime;
    bool stepped = false;
    while (mTimeAccumulator > mStepTime) {
        RunLoadingExit();
        StepFrameListeners();
        if (!PumpEvents())
            return false;
        mTimeAccumulator -= mStepTime;
        stepped = true;
    }
    if (stepped)
        return true;
    // Backwards time takes no logic steps; the console and the interpreter go
    // on in real time (a reversed frame's time is its real time, negated).
    if (reversed)
        StepOnRealTime(-scaledFrameTime);
    // A frame without a step still reads the window, so it can be closed and typed into.
    return PumpEvents();
}

void CGame::StepOnRealTime(float realTime)
{
    mRealTimeAccumulator += realTime;
    while (mRealTimeAccumulator > mStepTime) {
        ForEachListener(mFrameListeners, [&](IFrameListener* listener) {
            if (listener->FramesDuringPause(EPV_CONSOLE))
                listener->FrameStarted(mStepTime);
        });
        mRealTimeAccumulator -= mStepTime;
    }
}

void CGame::RunLoadingExit()
{
    if (!mLoadingScheduled || mLoadingFrames <= kLoadingIntroFrames || !mLoadingExecuted)
        return;
    ReleaseHold(FH_LOADING);
    if (CLogic::GetSingleton()->ShowLoading(false, false))
        return;
    mLoadingScheduled = false;
    mLoadingExecuted = false;
    mLoadingFrames = 0;
    // Saved with the next frame drawn: the window holds no picture of the new
    // map yet, only the last one of the map just left.
    mAutosavePending = true;
}

void CGame::RunPendingAutosave()
{
    if (!mAutosavePending)
        return;
    mAutosavePending = false;
    CCommands::GetSingleton()->ParseCommand(L"capture-screen");
    CLogic::GetSingleton()->Autosave(FileUtils::GetUserDir() + "/game.save", true);
}

std::optional<EPauseVariant> CGame::ChoosePauseVariant() const
{
    if (mPaused) {
        bool inPauseMenu = CLogic::Exists() && CLogic::GetSingleton()->GetState() == L"pause-menu";
        return inPauseMenu ? EPV_PAUSE_MENU : EPV_PAUSED;
    }
    if (mConsoleOpen)
        return EPV_CONSOLE;
    if (IsFrozen())
        return HasHold(FH_LOADING) ? EPV_LOADING : EPV_FROZEN;
    return std::nullopt;
}

void CGame::StepFrameListeners()
{
    std::optional<EPauseVariant> variant = ChoosePauseVariant();
    ForEachListener(mFrameListeners, [&](IFrameListener* listener) {
        if (!variant || listener->FramesDuringPause(*variant))
            listener->FrameStarted(mStepTime);
    });
}

void CGame::AddKeyListener(IKeyListener* listener, EKeyOrder order)
{
    if (FindKeyListener(listener) != mKeyListeners.end())
        return;
    // After every place of the same order or an earlier one: within an order,
    // the listeners hear keys as they joined.
    const auto place = std::upper_bound(mKeyListeners.begin(), mKeyListeners.end(), order,
                                        [](EKeyOrder o, const SKeyListenerPlace& p) { return o < p.Order; });
    mKeyListeners.insert(place, SKeyListenerPlace{listener, order, ++mKeyListenersJoined});
}

void CGame::RemoveKeyListener(IKeyListener* listener)
{
    const auto found = FindKeyListener(listener);
    if (found != mKeyListeners.end())
        mKeyListeners.erase(found);
}

void CGame::AddMouseListener(IMouseListener* listener, EMouseOrder order)
{
    (order == EMouseOrder::Gui ? mGuiMouseListeners : mMouseListeners).insert(listener);
}

void CGame::RemoveMouseListener(IMouseListener* listener)
{
    mGuiMouseListeners.erase(listener);
    mMouseListeners.erase(listener);
}

std::vector<CGame::SKeyListenerPlace>::iterator CGame::FindKeyListener(IKeyListener* listener)
{
    return std::find_if(mKeyListeners.begin(), mKeyListeners.end(),
                        [listener](const SKeyListenerPlace& p) { return p.Listener == listener; });
}

// Over a copy, as a listener may make others join or leave: one that left on
// the way hears nothing more, even when another took its address since, and
// one that joined hears the next key, not this one.
template <typename Call>
void CGame::ForEachKeyListener(Call call)
{
    const std::vector<SKeyListenerPlace> places = mKeyListeners;
    for (const SKeyListenerPlace& place : places) {
        const bool stillThere = std::any_of(mKeyListeners.begin(), mKeyListeners.end(),
                                            [&](const SKeyListenerPlace& p) { return p.Joined == place.Joined; });
        if (stillThere)
            call(place.Listener);
    }
}

// The GUI first: whether a widget took the event is known before the game's
// listeners hear it.
template <typename Call>
void CGame::ForEachMouseListener(Call call)
{
    mHandingOutMouseEvent = true;
    mMouseEventTaken = false;
    ForEachListener(mGuiMouseListeners, call);
    ForEachListener(mMouseListeners, call);
    mHandingOutMouseEvent = false;
    mMouseEventTaken = false;
}

bool CGame::PumpEvents()
{
    if (!mRenderWindow)
        return true;
    sf::Event event;
    while (mRenderWindow->pollEvent(event)) {
        if (!DispatchEvent(event))
            return false;
    }
    // A quit typed or clicked among the events takes no further step.
    return !mEnded;
}

bool CGame::DispatchEvent(const sf::Event& event)
{
    switch (event.type) {
    case sf::Event::Closed:
        EndGame();
        return false;
    case sf::Event::LostFocus:
        TakeHold(FH_FOCUS);
        System::Input::CBindManager::ReleaseKeys();
        // Keys let go while another window has them send no release here.
        mKeysDown.clear();
        break;
    case sf::Event::GainedFocus:
        ReleaseHold(FH_FOCUS);
        break;
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased: {
        SKeyEvent key;
        if (!CEventTranslator::Translate(event.key, key))
            break;
        const bool pressed = event.type == sf::Event::KeyPressed;
        if (pressed)
            key.Repeat = !mKeysDown.insert(key.Code).second;
        else
            mKeysDown.erase(key.Code);
        ForEachKeyListener([&](IKeyListener* listener) {
            if (pressed)
                listener->KeyPressed(key);
            else
                listener->KeyReleased(key);
        });
        break;
    }
    case sf::Event::TextEntered: {
        STextEvent text;
        text.Unicode = static_cast<wchar_t>(event.text.unicode);
        ForEachKeyListener([&](IKeyListener* listener) { listener->TextEntered(text); });
        break;
    }
    case sf::Event::MouseWheelScrolled: {
        SMouseWheelEvent wheel;
        if (!CEventTranslator::Translate(event.mouseWheelScroll, wheel))
            break;
        ForEachMouseListener([&](IMouseListener* listener) { listener->MouseWheelMoved(wheel); });
        break;
    }
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased: {
        SMouseButtonEvent button;
        CEventTranslator::Translate(event.mouseButton, button);
        ForEachMouseListener([&](IMouseListener* listener) {
            if (event.type == sf::Event::MouseButtonPressed)
                listener->MousePressed(button);
            else
                listener->MouseReleased(button);
        });
        break;
    }
    case sf::Event::MouseMoved: {
        SMouseMoveEvent move;
        CEventTranslator::Translate(event.mouseMove, move);
        ForEachMouseListener([&](IMouseListener* listener) { listener->MouseMoved(move); });
        break;
    }
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased: {
        SJoyButtonEvent button;
        if (!CEventTranslator::Translate(event.joystickButton, button))
            break;
        ForEachListener(mJoyListeners, [&](IJoyListener* listener) {
            if (event.type == sf::Event::JoystickButtonPressed)
                listener->JoyButtonPressed(button);
            else
                listener->JoyButtonReleased(button);
        });
        break;
    }
    case sf::Event::JoystickMoved: {
        SJoyMoveEvent move;
        if (!CEventTranslator::Translate(event.joystickMove, move))
            break;
        ForEachListener(mJoyListeners, [&](IJoyListener* listener) { listener->JoyMoved(move); });
        break;
    }
    default:
        break;  // resizing, the mouse entering or leaving, the old wheel event
    }
    return true;
}

void CGame::UpdateFpsText()
{
    static float lastFPSDisplay = -1.0f;
    if (!mShowingFps)
        return;
    CClock* clock = CClock::GetSingleton();
    if (!(clock->GetTotalTime() > lastFPSDisplay + 1.0f))
        return;
    std::wostringstream text;
    text << L"FPS: " << clock->GetFrameRate() << L"\nAverageFPS: "
         << static_cast<float>(clock->GetFrameCount()) / clock->GetTotalTime() << L"\nCurrentMap: "
         << Map::CMapManager::GetSingleton()->GetCurrentMapLevel();
    mFpsText = text.str();
    if (GUI::CTextArea* area = FpsText())
        area->SetText(mFpsText);
    lastFPSDisplay = clock->GetTotalTime();
}

void CGame::DrawFrame()
{
    if (!mRenderWindow) {
        RunPendingAutosave();
        return;
    }
    // A menu, the console or a window over the new map is no picture of its
    // play: the autosave takes the world behind them, drawn alone first.
    if (mAutosavePending && (IsPaused() || IsConsoleOpen() || IsFrozen())) {
        mRenderWindow->clear(mClearColor);
        CDrawableManager::GetSingleton()->DrawFrame(nullptr, GUI::MenuLook::kMenuLayer + 1);
        RunPendingAutosave();
    }
    mRenderWindow->clear(mClearColor);
    CDrawableManager::GetSingleton()->DrawFrame();
    // Captured before it is shown, while the frame just drawn is the one read.
    RunPendingAutosave();
    mRenderWindow->display();
}

void CGame::Cleanup()
{
    fprintf(stderr, "CGame::Cleanup()\n");
    mRenderWindow.reset();
}
