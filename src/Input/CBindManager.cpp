/*
 * Turns key, mouse, wheel and joystick button events into key states that are read by action name,
 * with a list of control schemes for each player. An event becomes a slot number, a press must
 * also pass the checks for screens, console and widgets, and the slot takes note of it.
 * FrameStarted then moves the states on by one logic step, and Check finds an action's slot in
 * mBinds and gives its state. Every scheme made by AddBindManager listens with its own key table,
 * while mActual picks the one GetActualBindManager returns.
 */
#include "Input/CBindManager.h"

#include "CGame.h"
#include "Console/CConsole.h"
#include "GUI/Localization/CLocalizator.h"
#include "Input/CMouseCaster.h"
#include "Logic/CLogic.h"
#include "Utils/KeyStrings.h"
#include "Utils/StringUtils.h"

#include <SFML/Window/Joystick.hpp>
#include <cstdio>

namespace System {
namespace Input {

// The number of entries must match availableActionsCount: too many do not compile, and too few
// leave empty entries at the end. The 160 of Abi-0 is 128 + 32, the values of PointNClick and
// Abi-1 together.
const CBindManager::SAvailableAction CBindManager::availableActions[availableActionsCount] = {
    {"MoveUp", 1},        {"MoveDown", 1},      {"MoveLeft", 1},     {"MoveRight", 1},     {"TurnLeft", 16},
    {"TurnRight", 16},    {"MoveUpAbs", 2},     {"MoveDownAbs", 2},  {"MoveLeftAbs", 2},   {"MoveRightAbs", 2},
    {"Abi-0", 160},       {"Abi-1", 32},        {"Abi-2", 32},       {"Abi-3", 32},        {"SpecialAttack", 8},
    {"QuickAttack", 8},   {"AbiX-0", 64},       {"AbiX-1", 64},      {"AbiX-2", 64},       {"AbiX-3", 64},
    {"Slot-0", 64},       {"Slot-1", 64},       {"Slot-2", 64},      {"Help", 4},          {"Abilities", 4},
    {"PointNClick", 128}, {"NextItem", 128},    {"PrevItem", 128},
};

std::vector<CBindManager*> CBindManager::mBindManagers[PLAYERS];
// Indices into the lists above. For a player without schemes the index is 0, which
// GetBindManagerAt turns into null.
unsigned long CBindManager::mActual[PLAYERS] = {0, 0};

// Moves one slot on by a step. The edges KS_PRESSED and KS_RELEASED last a single step, so they
// settle into held and up before a new event is applied. In a group an event gives a held-back
// state instead, which SynchroniseGroups later turns into the edge.
void CBindManager::CKey::OnFrame(float dt)
{
    mTimeSincePress += dt;
    mTimeSinceRelease += dt;
    if (mKeyState == KS_PRESSED)
        mKeyState = KS_HELD;
    else if (mKeyState == KS_RELEASED)
        mKeyState = KS_UP;
    // A slot that left its group delivers the held-back change without its edge.
    if (!mIsGrouped) {
        if (mKeyState == KS_PRESS_HELD_BACK)
            mKeyState = KS_HELD;
        else if (mKeyState == KS_RELEASE_HELD_BACK)
            mKeyState = KS_UP;
    }
    // A release does not wait for the lock time, which limits presses only.
    if (mPendingEvent == EVENT_RELEASE) {
        mTimeSinceRelease = 0.0f;
        mKeyState = mIsGrouped ? KS_RELEASE_HELD_BACK : KS_RELEASED;
    }
    // A repeatable key that stays down reads as pressed again whenever its lock time has run. With
    // a lock of 0.5 and steps of 0.25, a key pressed at step 0 is held at step 1 and pressed again
    // at step 2. This edge is not held back, even for a grouped slot.
    if (mIsRepeatable && mKeyState == KS_HELD && mTimeSincePress >= mLockTime) {
        mKeyState = KS_PRESSED;
        mTimeSincePress = 0.0f;
        mPendingEvent = mReleaseQueued ? EVENT_RELEASE : EVENT_NONE;
        mReleaseQueued = false;
        return;
    }
    // A press that comes before the lock time has run is dropped, since mPendingEvent is
    // overwritten below. A slot already held gets no second edge, but its lock time starts anew.
    if (mPendingEvent == EVENT_PRESS && mTimeSincePress >= mLockTime) {
        if (mKeyState != KS_HELD)
            mKeyState = mIsGrouped ? KS_PRESS_HELD_BACK : KS_PRESSED;
        mTimeSincePress = 0.0f;
    }
    // A queued release becomes the event of the next step, so a press before it still gets a step
    // of its own.
    mPendingEvent = mReleaseQueued ? EVENT_RELEASE : EVENT_NONE;
    mReleaseQueued = false;
}

CBindManager::CBindManager(const std::wstring& name, unsigned player)
    : mSchemeId(name), mName(name), mPlayerNumber(player)
{
}

CBindManager::~CBindManager() = default;

int CBindManager::KeyboardSlot(int code)
{
    return code >= 0 && code < KEYBOARD_SLOTS ? code : -1;
}

int CBindManager::MouseSlot(int button)
{
    return button >= 0 && button < MOUSE_BUTTONS ? MOUSE_FIRST_SLOT + button : -1;
}

// Each joystick has a block of JOYSTICK_SLOTS slots after JOYSTICK_FIRST_SLOT: button 3 of
// joystick 1 lies at the first slot + JOYSTICK_SLOTS + 3. The result is also held against the end
// of the table. -1 means no slot, which NotePress and NoteRelease ignore.
int CBindManager::JoystickSlot(unsigned joystick, unsigned button)
{
    if (joystick >= JOYSTICKS || button >= static_cast<unsigned>(JOYSTICK_SLOTS))
        return -1;
    const int slot = JOYSTICK_FIRST_SLOT + JOYSTICK_SLOTS * static_cast<int>(joystick) + static_cast<int>(button);
    return slot < KEYS_COUNT ? slot : -1;
}

void CBindManager::NotePress(int slot)
{
    if (slot >= 0 && slot < KEYS_COUNT)
        mKeys[slot].OnKeyPress();
}

void CBindManager::NoteRelease(int slot)
{
    if (slot >= 0 && slot < KEYS_COUNT)
        mKeys[slot].OnKeyRelease();
}

// True only if every action is on a joystick slot. One action on the keyboard or mouse makes it
// false, and so does an unbound one, whose -1 is below JOYSTICK_FIRST_SLOT.
bool CBindManager::NeedsJoystick() const
{
    if (mBinds.empty())
        return false;
    for (const auto& bind : mBinds)
        if (bind.second < JOYSTICK_FIRST_SLOT)
            return false;
    return true;
}

bool CBindManager::JoystickConnected()
{
    // SFML refreshes joystick states while a window's events are polled; the explicit update makes
    // the answer current without that.
    sf::Joystick::update();
    for (unsigned joystick = 0; joystick < JOYSTICKS; ++joystick)
        if (sf::Joystick::isConnected(joystick))
            return true;
    return false;
}

// A menu (which pauses the game), the game-over window and a cutscene take
// the presses made over them: no order for the world, not even once they have
// gone. The console's own pause is no screen: presses then wait for the game.
// Releases always count, so a key held when a screen opened does not stay down.
bool CBindManager::PressesHeldByScreen()
{
    if (!CGame::Exists())
        return false;
    const CGame* game = CGame::GetSingleton();
    if (game->HasHold(FH_GAME_OVER) || game->HasHold(FH_CUTSCENE))
        return true;
    if (!game->IsPaused() || !CLogic::Exists())
        return false;
    CLogic* logic = CLogic::GetSingleton();
    return logic->GetState() != L"playing" || logic->MenuScreenShowing();
}

// Keys typed on the console are its text.
bool CBindManager::KeyPressesHeldByScreen()
{
    const bool console = (CGame::Exists() && CGame::GetSingleton()->IsConsoleOpen()) ||
                         (CConsole::Exists() && CConsole::GetSingleton()->GetVisible());
    return console || PressesHeldByScreen();
}

void CBindManager::KeyPressed(const SKeyEvent& event)
{
    if (KeyPressesHeldByScreen())
        return;
    // A repeat presses no key anew: one pressed on a screen or the console
    // and still held once it has gone stays up until pressed again.
    const int slot = KeyboardSlot(event.Code);
    // The slot is tested before the table is read, as a code outside the keyboard range gives -1.
    if (event.Repeat && slot >= 0 && !mKeys[slot].IsDown())
        return;
    NotePress(slot);
}

void CBindManager::KeyReleased(const SKeyEvent& event)
{
    NoteRelease(KeyboardSlot(event.Code));
}

namespace {
// A click or turn of the wheel that a screen or window took is no order for
// the world; a release always counts, so a hold begun in the world ends over a widget.
bool TakenByGui()
{
    return CGame::Exists() && CGame::GetSingleton()->IsMouseEventTaken();
}
}  // namespace

void CBindManager::MousePressed(const SMouseButtonEvent& event)
{
    if (!TakenByGui() && !PressesHeldByScreen())
        NotePress(MouseSlot(event.Button));
}

void CBindManager::MouseReleased(const SMouseButtonEvent& event)
{
    NoteRelease(MouseSlot(event.Button));
}

void CBindManager::MouseWheelMoved(const SMouseWheelEvent& event)
{
    // Only the direction counts: a delta of -3 is one press of WHEEL_DOWN_SLOT, not three.
    if (!TakenByGui() && !PressesHeldByScreen())
        NotePress(event.Delta < 0 ? WHEEL_DOWN_SLOT : WHEEL_UP_SLOT);
}

void CBindManager::JoyButtonPressed(const SJoyButtonEvent& event)
{
    if (!PressesHeldByScreen())
        NotePress(JoystickSlot(event.JoystickId, event.Button));
}

void CBindManager::JoyButtonReleased(const SJoyButtonEvent& event)
{
    NoteRelease(JoystickSlot(event.JoystickId, event.Button));
}

// No scheme binds an axis and the table has no slots for them: axis motion is not read.
void CBindManager::JoyMoved(const SJoyMoveEvent&) {}

// The order matters. Groups are resolved first because OnFrame reads mIsGrouped, and synchronised
// after it because they compare the timers and held-back states it has just set. The mouse caster
// comes last and so meets the finished states of this step.
void CBindManager::FrameStarted(float dt)
{
    if (mGroupsDirty)
        ResolveGroups();
    for (CKey& key : mKeys)
        key.OnFrame(dt);
    SynchroniseGroups();
    ReleaseWheel(WHEEL_DOWN_SLOT, mWheelDelay[0]);
    ReleaseWheel(WHEEL_UP_SLOT, mWheelDelay[1]);
    if (mMouseCaster)
        mMouseCaster->Update();
}

// Rebuilds the groups' slots from their action names, since a bind may have moved an action to
// another slot. All marks are cleared first, so a slot that no group uses any more goes back to
// plain edges. Actions bound to -1 are left out.
void CBindManager::ResolveGroups()
{
    for (CKey& key : mKeys)
        key.mIsGrouped = false;
    for (CKeySyncGroup& group : mSyncGroups) {
        group.mSlots.clear();
        for (const std::string& action : group.mActionNames) {
            const int slot = mBinds[action];  // an unbound name is entered with slot 0
            if (slot >= 0)
                group.mSlots.push_back(slot);
        }
    }
    for (const CKeySyncGroup& group : mSyncGroups)
        for (int slot : group.mSlots)
            mKeys[slot].mIsGrouped = true;
    mGroupsDirty = false;
}

// Lets the keys of a group change together. Once one of them has been held back for longer than
// the window, all held-back ones get their edge in the same step. With a window of 0.1, keys
// pressed at 0 and 0.08 both read pressed when the first timer passes 0.1. Presses and releases
// are judged apart.
void CBindManager::SynchroniseGroups()
{
    for (const CKeySyncGroup& group : mSyncGroups) {
        bool release = false, press = false;
        for (int slot : group.mSlots) {
            const CKey& key = mKeys[slot];
            if (key.mKeyState == KS_RELEASE_HELD_BACK && key.mTimeSinceRelease > group.mWindow)
                release = true;
            if (key.mKeyState == KS_PRESS_HELD_BACK && key.mTimeSincePress > group.mWindow)
                press = true;
        }
        for (int slot : group.mSlots) {
            CKey& key = mKeys[slot];
            if (release && key.mKeyState == KS_RELEASE_HELD_BACK)
                key.mKeyState = KS_RELEASED;
            else if (press && key.mKeyState == KS_PRESS_HELD_BACK)
                key.mKeyState = KS_PRESSED;
        }
    }
}

// The wheel sends no release: it is released a few steps after it was turned.
// Only a wheel slot that is down counts its steps, so a wheel nobody turned
// never reads released.
void CBindManager::ReleaseWheel(int slot, int& delay)
{
    if (!mKeys[slot].IsDown()) {
        delay = 0;
        return;
    }
    // Six steps are counted, with delay going from 0 to 6, and the seventh sends the release.
    // Turning the wheel again meanwhile does not restart the count.
    if (delay <= 5) {
        ++delay;
        return;
    }
    mKeys[slot].OnKeyRelease();
    delay = 0;
}

int CBindManager::Check(const std::string& action) const
{
    const int slot = GetKey(action);
    return slot >= 0 ? mKeys[slot].mKeyState : 0;
}

// Works the action's slot through the same calls as a real device, but without the checks for
// screens, console or widgets.
void CBindManager::SetKeyState(const std::string& action, bool pressed)
{
    const int slot = GetKey(action);
    if (slot < 0)
        return;
    if (pressed)
        mKeys[slot].OnKeyPress();
    else
        mKeys[slot].OnKeyRelease();
}

void CBindManager::AddSyncGroup(CKeySyncGroup group)
{
    mSyncGroups.push_back(group);
    mGroupsDirty = true;
}

// Sets the state directly, so nobody reads a release edge, and drops the waiting event so that the
// next step does not bring one.
void CBindManager::ForceMouseLeftReleased()
{
    CKey& left = mKeys[MOUSE_FIRST_SLOT];
    left.mKeyState = KS_UP;
    left.mPendingEvent = CKey::EVENT_NONE;
}

// A negative slot stores the action as unbound. The result is true only when the slot can index
// mKeys, so callers may go on to set up the key. A slot past the table leaves the old bind in
// place.
bool CBindManager::Bind(const std::string& action, int slot)
{
    if (slot >= KEYS_COUNT) {
        fprintf(stderr, "warning: CBindManager: slot %d for %s is outside the table, binding ignored\n", slot,
                action.c_str());
        return false;
    }
    mBinds[action] = slot < 0 ? -1 : slot;
    mGroupsDirty = true;
    return slot >= 0;
}

void CBindManager::Change(std::string action, int slot, float lockTime, bool repeatable)
{
    if (!Bind(action, slot))
        return;
    // A lock time of -2 keeps the one the slot has; Add sets it in any case. Lock time and
    // repeating belong to the slot, so actions that share a slot share them too, and the last call
    // decides.
    if (lockTime != -2.0f)
        mKeys[slot].SetLockTime(lockTime);
    mKeys[slot].SetIsRepeatable(repeatable);
}

void CBindManager::Add(std::string action, int slot, float lockTime, bool repeatable)
{
    if (!Bind(action, slot))
        return;
    mKeys[slot].SetLockTime(lockTime);
    mKeys[slot].SetIsRepeatable(repeatable);
}

void CBindManager::AddJoystickButton(std::string action, int button, int joystick, float lockTime, bool repeatable)
{
    const int slot = button < 0 || joystick < 0 ? -1
                                                : JoystickSlot(static_cast<unsigned>(joystick),
                                                               static_cast<unsigned>(button));
    if (slot < 0) {
        fprintf(stderr, "warning: CBindManager: joystick %d button %d for %s has no slot, binding ignored\n",
                joystick, button, action.c_str());
        return;
    }
    Add(action, slot, lockTime, repeatable);
}

// The action is entered as unbound, so it stays in the list of binds although no axis can trigger
// it.
void CBindManager::AddJoystickAxis(std::string action, int, int, float, float)
{
    Bind(action, -1);
}

void CBindManager::Remove(std::string action)
{
    mBinds.erase(action);
}

int CBindManager::GetKey(const std::string& action) const
{
    auto found = mBinds.find(action);
    return found == mBinds.end() ? -1 : found->second;
}

const CBindManager::CKey* CBindManager::GetKeyRecord(int slot) const
{
    return slot >= 0 && slot < KEYS_COUNT ? &mKeys[slot] : nullptr;
}

// The scheme takes over the caster and deletes the one before. Setting the same caster again must
// not delete it, as the pointer is kept.
void CBindManager::SetMouseCaster(CMouseCaster* caster)
{
    if (caster != mMouseCaster)
        delete mMouseCaster;
    mMouseCaster = caster;
}

// The text is built anew on each call and kept in the scheme; the reference returned shows the new
// text after the next call and ends with the scheme.
const std::wstring& CBindManager::GetControlsDescription()
{
    mControlsDescription = CLocalizator::GetSingleton()->GetText("CTRL_STEERING") + L":\n";
    for (const auto& bind : mBinds) {
        mControlsDescription += KeyStrings::GetBindDesc(bind.first) + L" - " +
                                StringUtils::ConvertToWString(KeyStrings::KeyToString(bind.second)) + L"\n";
    }
    return mControlsDescription;
}

// The new scheme becomes the player's actual one at once. It goes on listening when another is
// chosen, so its key states are already current when it is chosen again.
void CBindManager::AddBindManager(const std::wstring& name, unsigned player)
{
    if (player >= PLAYERS)
        return;
    CBindManager* scheme = new CBindManager(name, player);
    mBindManagers[player].push_back(scheme);
    mActual[player] = mBindManagers[player].size() - 1;
    scheme->mListening.ListenToKeys(scheme);
    scheme->mListening.ListenToMouse(scheme);
    scheme->mListening.ListenToJoysticks(scheme);
    scheme->mListening.ListenToFrames(scheme);
}

// Pointers got earlier from the getters are dangling after this.
void CBindManager::RemoveAllBindManagers()
{
    for (unsigned player = 0; player < PLAYERS; ++player) {
        for (CBindManager* scheme : mBindManagers[player])
            delete scheme;
        mBindManagers[player].clear();
        mActual[player] = 0;
    }
}

CBindManager* CBindManager::GetActualBindManager(unsigned player)
{
    // The index 0 for a player out of range only avoids reading past mActual; GetBindManagerAt
    // then returns null for that player.
    return GetBindManagerAt(player < PLAYERS ? mActual[player] : 0, player);
}

CBindManager* CBindManager::GetBindManagerAt(unsigned long index, unsigned player)
{
    if (player >= PLAYERS || index >= mBindManagers[player].size())
        return nullptr;
    return mBindManagers[player][index];
}

unsigned long CBindManager::GetBindManagersCount(unsigned player)
{
    return player < PLAYERS ? mBindManagers[player].size() : 0;
}

void CBindManager::NextBindManager(unsigned player)
{
    if (player >= PLAYERS || mBindManagers[player].empty())
        return;
    // Wraps round: with three schemes, 2 is followed by 0. The empty list was turned away above,
    // as the remainder by zero is undefined.
    mActual[player] = (mActual[player] + 1) % mBindManagers[player].size();
}

void CBindManager::SetActualBindManager(unsigned long index, unsigned player)
{
    if (player >= PLAYERS || index >= mBindManagers[player].size()) {
        fprintf(stderr, "warning: CBindManager::SetActualBindManager: nr >= mBindManager.size(), returning\n");
        return;
    }
    mActual[player] = index;
}

// Chooses by mSchemeId; GetBindId compares mName instead. An unknown name leaves the actual scheme
// as it was, without a warning.
void CBindManager::SetActualBindManager(const std::wstring& name, unsigned player)
{
    CLogic::GetSingleton();
    if (player >= PLAYERS)
        return;
    for (unsigned long i = 0; i < mBindManagers[player].size(); ++i) {
        if (mBindManagers[player][i]->mSchemeId == name) {
            mActual[player] = i;
            // The ability-tree pages show the actual scheme's keys; they refresh
            // themselves once the game screens have them.
            return;
        }
    }
}

CBindManager* CBindManager::GetBindManager(const std::wstring& name, unsigned player)
{
    if (player >= PLAYERS)
        return nullptr;
    for (CBindManager* scheme : mBindManagers[player])
        if (scheme->mSchemeId == name)
            return scheme;
    return nullptr;
}

std::wstring CBindManager::GetBindName(unsigned long index, unsigned player)
{
    CBindManager* scheme = GetBindManagerAt(index, player);
    return scheme ? scheme->mName : L"incorrect bind id!";
}

long CBindManager::GetBindId(const std::string& name, unsigned player)
{
    if (player >= PLAYERS)
        return -1;
    for (unsigned long i = 0; i < mBindManagers[player].size(); ++i)
        if (StringUtils::ConvertToString(mBindManagers[player][i]->mName) == name)
            return static_cast<long>(i);
    return -1;
}

void CBindManager::ReleaseAllKeys()
{
    for (CKey& key : mKeys) {
        // A key already up gets no release: its edge would read as an order,
        // and a grouped walking key's held-back release as a key held down.
        if (!key.IsDown())
            continue;
        key.ForceRelease();
        // A step of no length applies the release now, without ageing the slot's timers.
        key.OnFrame(0.0f);
    }
}

// Reaches only the actual scheme of each player; the others keep their key states.
void CBindManager::ReleaseKeys()
{
    for (unsigned player = 0; player < PLAYERS; ++player)
        if (CBindManager* scheme = GetActualBindManager(player))
            scheme->ReleaseAllKeys();
}

}  // namespace Input
}  // namespace System
