// The game window and the fixed-step main loop. Each displayed frame feeds the
// scaled frame time into an accumulator and takes 0.025 s logic steps while it
// lasts; every step runs the frame listeners (or only those that want the
// current pause variant), then pumps the window's events to the key, mouse and
// joystick listeners. Owns the window; the listeners are not owned.
#pragma once

#include "EFreezeHold.h"
#include "EPauseVariant.h"
#include "IKeyListener.h"
#include "IMouseListener.h"
#include "Utils/CSingleton.h"
#include "Utils/FastDelegate.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/Event.hpp>
#include <bitset>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sf {
class RenderWindow;
}
class IFrameListener;
class IJoyListener;

class CGame : public CSingleton<CGame>
{
public:
    typedef fastdelegate::FastDelegate1<void const*, void> LoadingRoutine;

    CGame();
    ~CGame() override;

    sf::RenderWindow* GetRenderWindow() { return mRenderWindow.get(); }
    // The previous window is deleted, which closes it; a close request still
    // waiting on it ends the game. Once the game has ended no window is taken.
    void SetRenderWindow(std::unique_ptr<sf::RenderWindow> window);
    // A window close, quit or the menu's exit: closes the window for good, so
    // no later line (a save's block changing the video mode) opens one again.
    void EndGame();
    bool HasEnded() const { return mEnded; }
    // Ends the game when the window holds a close request not read yet: a
    // window about to be replaced would lose it. Other waiting events go.
    void TakeWaitingClose();

    // Listeners join and leave through a CListenerRegistration they hold. One
    // may leave, or make others leave, while the loop is calling listeners:
    // the loop calls no listener after it has left.
    void AddFrameListener(IFrameListener* listener) { mFrameListeners.insert(listener); }
    void RemoveFrameListener(IFrameListener* listener) { mFrameListeners.erase(listener); }
    // A key reaches the listeners in a fixed order: those that capture keys
    // (the GUI's waiting key reader) first, then the rest as they were added.
    void AddKeyListener(IKeyListener* listener, EKeyOrder order = EKeyOrder::Game);
    void RemoveKeyListener(IKeyListener* listener);
    // A mouse event reaches the GUI's listeners first, then the rest.
    void AddMouseListener(IMouseListener* listener, EMouseOrder order = EMouseOrder::Game);
    void RemoveMouseListener(IMouseListener* listener);
    // Said by the GUI of the mouse event being handed out when a widget took
    // it: a click on a screen or window is no order for the world.
    void TakeMouseEvent() { mMouseEventTaken = mHandingOutMouseEvent; }
    bool IsMouseEventTaken() const { return mMouseEventTaken; }
    void AddJoyListener(IJoyListener* listener) { mJoyListeners.insert(listener); }
    void RemoveJoyListener(IJoyListener* listener) { mJoyListeners.erase(listener); }

    void ScheduleLoadingRoutine(LoadingRoutine routine, void const* data, bool skipIntro);
    bool IsLoadingScheduled() const { return mLoadingScheduled; }

    void SetShowingFps(bool showing);
    void SetQuickLoadMap(const std::string& map);

    void Run();
    void MainLoopStep();

    // The logic steps of one frame for a given scaled frame time; false when the
    // window was closed during them. A frame that takes no step still reads the
    // window's events; while time runs backwards it steps, in real time, the
    // listeners that run with the console open.
    bool AdvanceLogic(float scaledFrameTime);
    // The pause variant of the current flags, none when every listener runs.
    std::optional<EPauseVariant> ChoosePauseVariant() const;
    // Hands one window event to its listeners; false for a close request.
    bool DispatchEvent(const sf::Event& event);
    float GetTimeAccumulator() const { return mTimeAccumulator; }
    const std::wstring& GetFpsText() const { return mFpsText; }

    void Cleanup() override;

    // The flags the loop chooses the pause variant from; the menus, the logic,
    // the console and its commands change them only through these.
    bool IsPaused() const { return mPaused; }
    void SetPaused(bool paused) { mPaused = paused; }
    bool IsConsoleOpen() const { return mConsoleOpen; }
    void SetConsoleOpen(bool open) { mConsoleOpen = open; }
    // The world is frozen while any hold is taken; each owner takes and gives
    // back only its own (taking one twice is taking it once).
    void TakeHold(EFreezeHold hold) { mHolds.set(hold); }
    void ReleaseHold(EFreezeHold hold) { mHolds.reset(hold); }
    bool HasHold(EFreezeHold hold) const { return mHolds.test(hold); }
    bool IsFrozen() const { return mHolds.any(); }
    bool IsShowingFps() const { return mShowingFps; }

    // Set by --resource-check: no window is opened and no options are loaded.
    static bool dontLoadWindowHack;

protected:
    void OnCreated() override;

private:
    struct SKeyListenerPlace
    {
        IKeyListener* Listener;
        EKeyOrder Order;
        unsigned long long Joined;  // unique to this place, in joining order
    };
    void OpenFirstWindow();
    void RunLoadingIntro();
    void RunLoadingExit();
    // The autosave that ends a loading routine, with the new map's picture.
    void RunPendingAutosave();
    void StepFrameListeners();
    void StepOnRealTime(float realTime);
    bool PumpEvents();
    std::vector<SKeyListenerPlace>::iterator FindKeyListener(IKeyListener* listener);
    template <typename Call>
    void ForEachKeyListener(Call call);
    template <typename Call>
    void ForEachMouseListener(Call call);
    void UpdateFpsText();
    void DrawFrame();

    bool mPaused;
    bool mConsoleOpen;
    std::bitset<FH_COUNT> mHolds;
    bool mShowingFps;
    std::unique_ptr<sf::RenderWindow> mRenderWindow;
    std::set<IFrameListener*> mFrameListeners;
    std::vector<SKeyListenerPlace> mKeyListeners;  // by order, then by joining
    unsigned long long mKeyListenersJoined;
    std::set<int> mKeysDown;  // key codes pressed and not yet let go
    std::set<IMouseListener*> mGuiMouseListeners;
    std::set<IMouseListener*> mMouseListeners;
    bool mHandingOutMouseEvent;
    bool mMouseEventTaken;
    std::set<IJoyListener*> mJoyListeners;

    float mTimeAccumulator;
    float mRealTimeAccumulator;  // real time not yet stepped while time runs backwards
    float mStepTime;
    bool mLoadingScheduled;
    bool mLoadingExecuted;
    int mLoadingFrames;
    LoadingRoutine mLoadingRoutine;
    void const* mLoadingData;
    bool mAutosavePending;
    bool mEnded;
    std::optional<std::string> mQuickLoadMap;

    sf::Clock mFrameClock;
    sf::Color mClearColor;
    std::wstring mFpsText;
};
