// One control scheme of one player: named actions bound to input slots, and per
// slot a small state machine turning the window's key, mouse, wheel and joystick
// events into per-step states. Schemes are made by AddBindManager, owned by the
// static per-player registry for the whole run and listen to every event.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "IJoyListener.h"
#include "IKeyListener.h"
#include "IMouseListener.h"
#include "Utils/KeyCodes.h"

#include <map>
#include <string>
#include <vector>

class CMouseCaster;

namespace System {
namespace Input {

class CBindManager : public IKeyListener, public IFrameListener, public IMouseListener, public IJoyListener
{
public:
    static constexpr unsigned PLAYERS = 2;

    // The slot table: keyboard codes, then mouse buttons, the wheel and three joysticks.
    static constexpr int KEYS_COUNT = 600;
    static constexpr int KEYBOARD_SLOTS = KeyCodes::LeftMouse;
    static constexpr int MOUSE_FIRST_SLOT = KeyCodes::LeftMouse;
    static constexpr int MOUSE_BUTTONS = 5;
    static constexpr int WHEEL_DOWN_SLOT = KeyCodes::WheelDown;
    static constexpr int WHEEL_UP_SLOT = KeyCodes::WheelUp;
    static constexpr int JOYSTICK_FIRST_SLOT = KeyCodes::FirstJoystick;
    static constexpr int JOYSTICK_SLOTS = 100;
    static constexpr unsigned JOYSTICKS = 3;

    // State values; callers test bits: & 3 down, & 1 just pressed, & 4 just released.
    enum EKeyState
    {
        KS_UNTOUCHED = 0,
        KS_PRESSED = 1,
        KS_HELD = 2,
        KS_RELEASED = 4,
        KS_UP = 8,
        KS_PRESS_HELD_BACK = 40,
        KS_RELEASE_HELD_BACK = 34
    };

    class CKey
    {
    public:
        void OnKeyPress()
        {
            mPendingEvent = EVENT_PRESS;
            mReleaseQueued = false;
        }
        // A release that follows a press within one step waits for the next
        // step, so a quick tap still acts once.
        void OnKeyRelease()
        {
            if (mPendingEvent == EVENT_PRESS)
                mReleaseQueued = true;
            else
                mPendingEvent = EVENT_RELEASE;
        }
        // Drops a pending press: the key is up from the next step on.
        void ForceRelease()
        {
            mPendingEvent = EVENT_RELEASE;
            mReleaseQueued = false;
        }
        int GetKeyState() const { return mKeyState; }
        // Down now or from the next step on.
        bool IsDown() const
        {
            return (mKeyState & 3) != 0 || mKeyState == KS_PRESS_HELD_BACK || mPendingEvent == EVENT_PRESS;
        }
        void SetLockTime(float lockTime) { mLockTime = lockTime; }
        void SetIsRepeatable(bool repeatable) { mIsRepeatable = repeatable; }
        float GetLockTime() const { return mLockTime; }
        bool IsRepeatable() const { return mIsRepeatable; }
        bool IsGrouped() const { return mIsGrouped; }
        void OnFrame(float dt);

    private:
        friend class CBindManager;
        static constexpr int EVENT_NONE = 0, EVENT_PRESS = 1, EVENT_RELEASE = 4;

        int mKeyState = KS_UNTOUCHED;
        int mPendingEvent = EVENT_NONE;
        float mLockTime = 0.0f;
        float mTimeSincePress = 2147483648.0f;  // lets the first press pass any lock time
        float mTimeSinceRelease = 0.0f;
        bool mIsGrouped = false;
        bool mIsRepeatable = false;
        bool mReleaseQueued = false;
    };

    // Actions whose presses and releases are reported together within a window.
    struct CKeySyncGroup
    {
        std::vector<std::string> mActionNames;
        std::vector<int> mSlots;  // resolved from the names by the frame step
        float mWindow = 0.0f;
    };

    // The bindable actions and the scheme options under which the key-binding screen offers them.
    struct SAvailableAction
    {
        const char* name;
        int modeMask;
    };
    static const int availableActionsCount = 28;
    static const SAvailableAction availableActions[availableActionsCount];

    CBindManager(const std::wstring& name, unsigned player);
    ~CBindManager() override;

    void KeyPressed(const SKeyEvent& event) override;
    void KeyReleased(const SKeyEvent& event) override;
    void MousePressed(const SMouseButtonEvent& event) override;
    void MouseReleased(const SMouseButtonEvent& event) override;
    void MouseWheelMoved(const SMouseWheelEvent& event) override;
    void JoyButtonPressed(const SJoyButtonEvent& event) override;
    void JoyButtonReleased(const SJoyButtonEvent& event) override;
    void JoyMoved(const SJoyMoveEvent& event) override;
    void FrameStarted(float dt) override;
    bool FramesDuringPause(EPauseVariant variant) override { return variant == EPV_FROZEN; }

    // The state of the slot bound to the action; 0 when it is bound to nothing.
    int Check(const std::string& action) const;
    // A pending press or release on the action's slot, as an event would give.
    void SetKeyState(const std::string& action, bool pressed);
    void AddSyncGroup(CKeySyncGroup group);
    // Keeps a click on a GUI button from also acting in the game.
    void ForceMouseLeftReleased();

    // Binding; a lock of -2 keeps the slot's lock time. A negative slot binds
    // the action to nothing; a slot past the table is refused.
    void Change(std::string action, int slot, float lockTime, bool repeatable);
    void Add(std::string action, int slot, float lockTime, bool repeatable);
    void AddJoystickButton(std::string action, int button, int joystick, float lockTime, bool repeatable);
    // Axes have no slots: the action is bound to nothing and the axis is not read.
    void AddJoystickAxis(std::string action, int axis, int joystick, float, float position);
    void Remove(std::string action);
    // The slot bound to the action, -1 when none.
    int GetKey(const std::string& action) const;
    // The slot's record, null outside the table.
    const CKey* GetKeyRecord(int slot) const;
    const std::map<std::string, int>& GetBinds() const { return mBinds; }
    // A scheme bound to joystick buttons alone cannot be played without a joystick.
    bool NeedsJoystick() const;
    static bool JoystickConnected();
    const std::vector<CKeySyncGroup>& GetSyncGroups() const { return mSyncGroups; }

    void SetMouseLook(bool value) { mMouseLook = value; }
    bool GetMouseLook() const { return mMouseLook; }
    void SetIsAbsolute(bool value) { mIsAbsolute = value; }
    bool GetIsAbsolute() const { return mIsAbsolute; }
    void SetPointNClickMove(bool value) { mPointNClickMove = value; }
    bool GetPointNClickMove() const { return mPointNClickMove; }
    void SetShowOnFirstGame(bool value) { mShowOnFirstGame = value; }
    bool GetShowOnFirstGame() const { return mShowOnFirstGame; }
    // Takes the ring; a ring attached before is deleted.
    void SetMouseCaster(CMouseCaster* caster);
    CMouseCaster* GetMouseCaster() const { return mMouseCaster; }

    const std::wstring& GetId() const { return mSchemeId; }
    const std::wstring& GetName() const { return mName; }
    void SetName(const std::wstring& name) { mName = name; }
    unsigned GetPlayerNumber() const { return mPlayerNumber; }
    void SetControlsDescription(const std::wstring& text) { mControlsDescription = text; }
    // Rebuilt from the bindings at every call.
    const std::wstring& GetControlsDescription();
    void SetControlsMenuDescription(const std::wstring& text) { mControlsMenuDescription = text; }
    const std::wstring& GetControlsMenuDescription() const { return mControlsMenuDescription; }

    // The registry; player is 0 or 1.
    static void AddBindManager(const std::wstring& name, unsigned player);
    static CBindManager* GetActualBindManager(unsigned player);
    static CBindManager* GetBindManagerAt(unsigned long index, unsigned player);
    static unsigned long GetBindManagersCount(unsigned player);
    static void NextBindManager(unsigned player);
    static void SetActualBindManager(unsigned long index, unsigned player);
    static void SetActualBindManager(const std::wstring& name, unsigned player);
    static CBindManager* GetBindManager(const std::wstring& name, unsigned player);
    static std::wstring GetBindName(unsigned long index, unsigned player);
    static long GetBindId(const std::string& name, unsigned player);
    // Every key that is down on both players' actual schemes reads just
    // released next; a key already up stays as it is.
    static void ReleaseKeys();
    // Deletes both players' schemes, as a new run starts without any; call only
    // once the game that listened to them is gone.
    static void RemoveAllBindManagers();

private:
    // The slot of an event, -1 when it lies outside its kind's range.
    static int KeyboardSlot(int code);
    static int MouseSlot(int button);
    static int JoystickSlot(unsigned joystick, unsigned button);
    void NotePress(int slot);
    void NoteRelease(int slot);
    // Enters the binding; false when the slot is past the table.
    bool Bind(const std::string& action, int slot);
    void ResolveGroups();
    void SynchroniseGroups();
    void ReleaseWheel(int slot, int& delay);
    void ReleaseAllKeys();
    // Whether a press now would land on a screen that holds the game rather
    // than in the world; keys add the console.
    static bool PressesHeldByScreen();
    static bool KeyPressesHeldByScreen();

    CKey mKeys[KEYS_COUNT];
    std::map<std::string, int> mBinds;
    std::vector<CKeySyncGroup> mSyncGroups;
    bool mGroupsDirty = false;
    bool mMouseLook = false;
    bool mIsAbsolute = false;
    bool mPointNClickMove = false;
    bool mShowOnFirstGame = false;
    CMouseCaster* mMouseCaster = nullptr;
    // Steps each wheel slot (WheelDown, WheelUp) has been down: the wheel sends no release.
    int mWheelDelay[2] = {0, 0};
    std::wstring mSchemeId;
    std::wstring mName;
    std::wstring mControlsDescription;
    std::wstring mControlsMenuDescription;
    unsigned mPlayerNumber;

    static std::vector<CBindManager*> mBindManagers[PLAYERS];
    static unsigned long mActual[PLAYERS];
    CListenerRegistration mListening;
};

}  // namespace Input
}  // namespace System
