// Control schemes: key states over logic steps, lock time and repeat, sync
// groups, the wheel, slot bounds, bindings and the per-player registry. The
// registry only grows and registers its schemes with the game loop, so the
// cases that use it run in a forked child.
#include "../Support/InChild.h"
#include "../Support/PauseVariants.h"
#include "../Support/StderrCapture.h"
#include "CGame.h"
#include "Console/CConsole.h"
#include "Input/CBindManager.h"

#include <cmath>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using System::Input::CBindManager;

namespace {

// Hands key, mouse, wheel and joystick events to a scheme, steps it with FrameStarted and compares
// the state that Check or a key record then reads. An event waits for the next FrameStarted, so a
// test sends, steps and reads in that order; ForceMouseLeftReleased and ReleaseKeys change the
// state at once. The states are 0 untouched, 1 just pressed, 2 held, 4 just released and 8 up
// since then, and a sync group that holds a change back adds 32 to the reading. Actions share the
// slot they are bound to, and with it its state, lock time and repeat setting.
const float kStep = 0.025f;
const int kW = 'w';
const int kA = 'a';
const int kD = 'd';

SKeyEvent Key(int code)
{
    SKeyEvent event;
    event.Code = code;
    return event;
}

// One step of one scheme: the events of the step, as the game loop hands them
// over after the previous step, then the frame step. 'p' press, 'r' release,
// 'b' press then release, '.' nothing.
void StepWith(CBindManager& scheme, char events, int code, float dt)
{
    if (events == 'p' || events == 'b')
        scheme.KeyPressed(Key(code));
    if (events == 'r' || events == 'b')
        scheme.KeyReleased(Key(code));
    scheme.FrameStarted(dt);
}

// The absolute-movement group the options build, on some of its actions.
void AddGroup(CBindManager& scheme, std::vector<std::string> actions)
{
    CBindManager::CKeySyncGroup group;
    group.mActionNames = actions;
    // Two steps of kStep. The first member's change shows in the fourth step: three steps read 40
    // or 34, then comes 1 or 4.
    group.mWindow = 0.05f;
    scheme.AddSyncGroup(group);
}

}  // namespace

TEST(CBindManager, KeyStatesOverSteps)
{
    // No elapsed time compares as greater than NaN, so this lock drops even the first press, which
    // a lock of 1000 lets through.
    const float nan = std::nanf("");
    // One letter of events is one step, and states holds what Check reads after it. In the second
    // tap case the lock of 0.1 outlasts the 0.075 between steps 0 and 3, so that press is dropped
    // and reads 8; step 5 comes 0.125 after the first press and reads 1. The repeatable key reads
    // 1 again in step 4, when 4 * 0.125 has reached its lock of 0.5.
    const struct
    {
        const char* what;
        const char* events;
        float lock;
        bool repeatable;
        float dt;
        std::vector<int> states;
    } cases[] = {
        {"press, hold, release", "p..r..", 0.0f, false, kStep, {1, 2, 2, 4, 8, 8}},
        {"untouched", "..", 0.0f, false, kStep, {0, 0}},
        // A tap between two steps still acts once: pressed, then released.
        {"press and release in one step", "b..", 0.0f, false, kStep, {1, 4, 8}},
        {"tap while held", "pb..", 0.0f, false, kStep, {1, 2, 4, 8}},
        {"tap within the lock releases only", "pr.b.", 0.5f, false, kStep, {1, 4, 8, 8, 4}},
        {"repeated press event while held", "pp.", 0.0f, false, kStep, {1, 2, 2}},
        {"second tap within the lock", "pr.p.p", 0.1f, false, kStep, {1, 4, 8, 8, 8, 1}},
        {"first press passes any lock", "p.", 1000.0f, false, kStep, {1, 2}},
        {"repeatable held key", "p.....", 0.5f, true, 0.125f, {1, 2, 2, 2, 1, 2}},
        {"not-a-number lock drops the press", "p.", nan, false, kStep, {0, 0}},
        {"release of an untouched key", "r.", 0.0f, false, kStep, {4, 8}},
    };
    for (const auto& c : cases) {
        // A new scheme for each case, since the lock counts from the slot's last accepted press.
        CBindManager scheme(L"test", 0);
        scheme.Change("MoveUp", kW, c.lock, c.repeatable);
        std::vector<int> states;
        for (const char* e = c.events; *e; ++e) {
            StepWith(scheme, *e, kW, c.dt);
            states.push_back(scheme.Check("MoveUp"));
        }
        EXPECT_EQ(states, c.states) << c.what;
    }
}

TEST(CBindManager, SyncGroupReportsItsPressesTogether)
{
    CBindManager scheme(L"abs", 0);
    // A lock time of -2 tells Change to keep the one the slot has.
    scheme.Change("MoveUpAbs", kW, -2.0f, false);
    scheme.Change("MoveLeftAbs", kA, -2.0f, false);
    AddGroup(scheme, {"MoveUpAbs", "MoveDownAbs", "MoveLeftAbs", "MoveRightAbs"});

    std::vector<int> up, left;
    // w goes down in step 0 and a in step 1, yet both turn to 1 in step 3, when the window of w
    // has run out. The release works alike: w goes up in step 6 and a in step 9, and both read 4
    // in step 9.
    const char* upEvents = "p.....r...";
    const char* leftEvents = ".p.......r";
    for (int i = 0; upEvents[i]; ++i) {
        // Both keys' events go in before the one FrameStarted; StepWith would step the scheme once
        // per key.
        if (upEvents[i] == 'p')
            scheme.KeyPressed(Key(kW));
        if (upEvents[i] == 'r')
            scheme.KeyReleased(Key(kW));
        if (leftEvents[i] == 'p')
            scheme.KeyPressed(Key(kA));
        if (leftEvents[i] == 'r')
            scheme.KeyReleased(Key(kA));
        scheme.FrameStarted(kStep);
        up.push_back(scheme.Check("MoveUpAbs"));
        left.push_back(scheme.Check("MoveLeftAbs"));
    }
    // Held back (40 reads up, 34 reads held) until the window has passed for one member.
    EXPECT_EQ(up, (std::vector<int>{40, 40, 40, 1, 2, 2, 34, 34, 34, 4}));
    EXPECT_EQ(left, (std::vector<int>{0, 40, 40, 1, 2, 2, 2, 2, 2, 4}));  // released with w
    // The unbound group names were entered on slot 0.
    EXPECT_EQ(scheme.GetKey("MoveDownAbs"), 0);
    EXPECT_TRUE(scheme.GetKeyRecord(kW)->IsGrouped());
}

TEST(CBindManager, TapShorterThanTheGroupWindowReadsHeldThenReleased)
{
    CBindManager scheme(L"abs", 0);
    scheme.Change("MoveUpAbs", kW, -2.0f, false);
    AddGroup(scheme, {"MoveUpAbs"});
    std::vector<int> states;
    // The press of step 0 is still held back when the release arrives in step 1. The reading goes
    // from up (40) straight to held (34) for three steps, then to 4 and 8, so an action that waits
    // for a 1 sees no press from such a tap.
    for (char e : std::string("pr....")) {
        StepWith(scheme, e, kW, kStep);
        states.push_back(scheme.Check("MoveUpAbs"));
    }
    EXPECT_EQ(states, (std::vector<int>{40, 34, 34, 34, 4, 8}));
}

TEST(CBindManager, SlotLeavingItsGroupDeliversTheHeldBackChange)
{
    CBindManager scheme(L"abs", 0);
    scheme.Change("MoveUpAbs", kW, -2.0f, false);
    AddGroup(scheme, {"MoveUpAbs"});
    StepWith(scheme, 'p', kW, kStep);
    ASSERT_EQ(scheme.Check("MoveUpAbs"), 40);
    scheme.Change("MoveUpAbs", kA, -2.0f, false);  // regrouping leaves w ungrouped
    scheme.Change("Other", kW, -2.0f, false);
    // The press is a step old by now, so leaving the group shows it as held, 2, and not as 1.
    scheme.FrameStarted(kStep);
    EXPECT_EQ(scheme.Check("Other"), 2);
}

TEST(CBindManager, WheelReadsDownUntilTheStepsReleaseIt)
{
    CBindManager scheme(L"wheel", 0);
    scheme.Change("NextItem", CBindManager::WHEEL_UP_SLOT, -2.0f, false);
    SMouseWheelEvent zero;  // a zero delta counts as turning up
    auto cycle = [&]() {
        scheme.MouseWheelMoved(zero);
        std::vector<int> states;
        // The test sends no release; the scheme's own steps have to end the turn. The cap of 12
        // stops the loop if they do not, and the empty test guards back() before the first
        // reading.
        for (int i = 0; i < 12 && (states.empty() || states.back() != 8); ++i) {
            scheme.FrameStarted(kStep);
            states.push_back(scheme.Check("NextItem"));
        }
        return states;
    };
    // Seven steps down and released in the eighth, every time.
    EXPECT_EQ(cycle(), (std::vector<int>{1, 2, 2, 2, 2, 2, 2, 4, 8}));
    EXPECT_EQ(cycle(), (std::vector<int>{1, 2, 2, 2, 2, 2, 2, 4, 8}));

    SMouseWheelEvent down;
    down.Delta = -3;
    scheme.MouseWheelMoved(down);
    scheme.FrameStarted(kStep);
    EXPECT_EQ(scheme.GetKeyRecord(CBindManager::WHEEL_DOWN_SLOT)->GetKeyState(), 1);
}

// Each scheme counts its own wheel, and only while its wheel slot is down: a
// wheel nobody turned never reads released, whatever schemes stepped before.
TEST(CBindManager, AnUntouchedWheelStaysUntouched)
{
    const struct
    {
        const char* before;
        int otherSteps;
    } cases[] = {{"nothing", 0}, {"another scheme's turn, half released", 3}, {"another scheme's turn", 12}};
    for (const auto& c : cases) {
        CBindManager other(L"other", 0);
        other.MouseWheelMoved(SMouseWheelEvent{});
        for (int i = 0; i < c.otherSteps; ++i)
            other.FrameStarted(kStep);
        CBindManager scheme(L"untouched", 0);
        for (int i = 0; i < 10; ++i) {
            scheme.FrameStarted(kStep);
            // The two schemes step in turns, so a count shared between them would show up in the
            // one nobody turned.
            other.FrameStarted(kStep);
            ASSERT_EQ(scheme.GetKeyRecord(CBindManager::WHEEL_DOWN_SLOT)->GetKeyState(), 0) << c.before << ", step " << i;
            ASSERT_EQ(scheme.GetKeyRecord(CBindManager::WHEEL_UP_SLOT)->GetKeyState(), 0) << c.before << ", step " << i;
        }
    }
}

TEST(CBindManager, OutOfRangeEventsAreIgnored)
{
    CBindManager scheme(L"bounds", 0);
    // The table ends at slot 599, but that slot belongs to button 71 of joystick 2, so a key event
    // with code 599 must not reach it.
    for (int code : {-1, 321, 599, 600, 100000})
        scheme.KeyPressed(Key(code));
    for (int button : {-1, 5, 1000}) {
        SMouseButtonEvent event;
        event.Button = button;
        scheme.MousePressed(event);
    }
    const struct
    {
        // Joystick 2 starts at slot 528, so its button 72 would be slot 600, one past the table.
        // 4000000000 does not fit a 32-bit int and would turn negative if it were narrowed to one.
        unsigned joystick, button;
    } joys[] = {{3, 0}, {1000, 1}, {2, 72}, {0, 100}, {1, 4000000000u}};
    for (const auto& j : joys) {
        SJoyButtonEvent event;
        event.JoystickId = j.joystick;
        event.Button = j.button;
        scheme.JoyButtonPressed(event);
        // The release is sent as well because a release alone leaves a mark on an untouched slot:
        // 4, then 8.
        scheme.JoyButtonReleased(event);
    }
    SJoyMoveEvent axis;
    axis.JoystickId = 2;
    axis.Axis = 6;
    axis.Position = 100.0f;
    scheme.JoyMoved(axis);
    scheme.FrameStarted(kStep);
    for (int slot = 0; slot < CBindManager::KEYS_COUNT; ++slot) {
        EXPECT_EQ(scheme.GetKeyRecord(slot)->GetKeyState(), 0) << "slot " << slot;
    }
    EXPECT_EQ(scheme.GetKeyRecord(-1), nullptr);
    EXPECT_EQ(scheme.GetKeyRecord(600), nullptr);
}

TEST(CBindManager, EveryJoystickButtonSlotIsStepped)
{
    CBindManager scheme(L"pad", 0);
    // The button comes before the joystick in this call. Joystick 2 starts at slot 528, so button
    // 71 lands on 599, the last slot; joystick 1 starts at 428, so button 84 lands on 512.
    scheme.AddJoystickButton("Abi-0", 0, 2, 0.0f, false);
    scheme.AddJoystickButton("Abi-1", 71, 2, 0.0f, false);
    scheme.AddJoystickButton("Abi-2", 84, 1, 0.0f, false);
    EXPECT_EQ(scheme.GetKey("Abi-0"), 528);
    EXPECT_EQ(scheme.GetKey("Abi-1"), 599);
    EXPECT_EQ(scheme.GetKey("Abi-2"), 512);
    for (unsigned button : {0u, 71u}) {
        SJoyButtonEvent event;
        event.JoystickId = 2;
        event.Button = button;
        scheme.JoyButtonPressed(event);
    }
    SJoyButtonEvent second;
    second.JoystickId = 1;
    second.Button = 84;
    scheme.JoyButtonPressed(second);
    scheme.FrameStarted(kStep);
    // The second step turns 1 into 2; a slot that the stepping left out would not get there.
    scheme.FrameStarted(kStep);
    for (const char* action : {"Abi-0", "Abi-1", "Abi-2"})
        EXPECT_EQ(scheme.Check(action), 2) << action;
}

TEST(CBindManager, BindingsOutsideTheTableBindNothing)
{
    CBindManager scheme(L"bounds", 0);
    StderrCapture captured;
    scheme.Change("Abi-0", 600, 0.5f, true);
    scheme.AddJoystickButton("Abi-1", 72, 2, 0.0f, false);
    scheme.AddJoystickButton("Abi-2", 0, 3, 0.0f, false);
    scheme.AddJoystickButton("Abi-3", -1, 0, 0.0f, false);
    const std::string warnings = captured.Take();
    EXPECT_NE(warnings.find("slot 600 for Abi-0 is outside the table"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("joystick 2 button 72 for Abi-1 has no slot"), std::string::npos) << warnings;
    for (const char* action : {"Abi-0", "Abi-1", "Abi-2", "Abi-3"})
        EXPECT_EQ(scheme.GetKey(action), -1) << action;

    scheme.Change("MoveUp", -5, 0.5f, true);  // bound, to nothing
    EXPECT_EQ(scheme.GetKey("MoveUp"), -1);
    // GetKey gives -1 for a name without a binding as well, so the count is what shows that MoveUp
    // has an entry.
    EXPECT_EQ(scheme.GetBinds().count("MoveUp"), 1u);
    // An action without a slot has no state to set: the call changes nothing and Check goes on
    // reading 0, as for a name that was never bound.
    scheme.SetKeyState("MoveUp", true);
    scheme.FrameStarted(kStep);
    EXPECT_EQ(scheme.Check("MoveUp"), 0);
    EXPECT_EQ(scheme.Check("NeverBound"), 0);
}

TEST(CBindManager, SlotSettingsFollowTheLastBinding)
{
    CBindManager scheme(L"binds", 0);
    scheme.Change("Abi-0", kW, 0.1f, false);
    scheme.Change("Abi-0", kW, -2.0f, false);
    EXPECT_FLOAT_EQ(scheme.GetKeyRecord(kW)->GetLockTime(), 0.1f);  // -2 keeps the lock
    scheme.Change("Abi-1", kW, 0.3f, true);
    EXPECT_FLOAT_EQ(scheme.GetKeyRecord(kW)->GetLockTime(), 0.3f);  // shared by both actions
    EXPECT_TRUE(scheme.GetKeyRecord(kW)->IsRepeatable());
    scheme.Add("Abi-2", kA, -2.0f, false);
    EXPECT_FLOAT_EQ(scheme.GetKeyRecord(kA)->GetLockTime(), -2.0f);  // Add always stores it

    // Removing an action takes away its binding but leaves the slot as that binding set it, so
    // Abi-0 on the same key keeps the repeat.
    scheme.Remove("Abi-1");
    EXPECT_EQ(scheme.GetKey("Abi-1"), -1);
    EXPECT_TRUE(scheme.GetKeyRecord(kW)->IsRepeatable());
}

TEST(CBindManager, SetKeyStateAndForcedMouseRelease)
{
    CBindManager scheme(L"gui", 0);
    scheme.Change("PointNClick", CBindManager::MOUSE_FIRST_SLOT, -2.0f, false);
    scheme.SetKeyState("PointNClick", true);
    scheme.FrameStarted(kStep);
    EXPECT_EQ(scheme.Check("PointNClick"), 1);
    scheme.SetKeyState("PointNClick", false);
    scheme.FrameStarted(kStep);
    EXPECT_EQ(scheme.Check("PointNClick"), 4);

    // A click on a GUI button in the step of the press never reaches the game.
    SMouseButtonEvent left;
    scheme.MousePressed(left);
    scheme.ForceMouseLeftReleased();
    std::vector<int> states;
    // The forced release cancels the waiting press: three steps read 8, with neither a 1 nor a 4
    // for an action to react to.
    for (int i = 0; i < 3; ++i) {
        scheme.FrameStarted(kStep);
        states.push_back(scheme.Check("PointNClick"));
    }
    EXPECT_EQ(states, (std::vector<int>{8, 8, 8}));
    scheme.MousePressed(left);
    scheme.FrameStarted(kStep);
    // Here the press has been through a step. The state drops to 8 at once, without another
    // FrameStarted and without the 4 of a normal release.
    scheme.ForceMouseLeftReleased();
    EXPECT_EQ(scheme.Check("PointNClick"), 8);
}

TEST(CBindManager, ControlsDescriptionListsBindingsInByteOrder)
{
    CBindManager scheme(L"desc", 0);
    scheme.SetControlsDescription(L"replaced");
    scheme.Change("MoveUp", kW, -2.0f, false);
    scheme.Change("Abilities", 'k', -2.0f, false);
    scheme.Change("MoveLeft", kA, -2.0f, false);
    scheme.Change("Abi-0", CBindManager::MOUSE_FIRST_SLOT, -2.0f, false);
    scheme.Change("Help", CBindManager::JOYSTICK_FIRST_SLOT, -2.0f, false);
    const std::wstring text = scheme.GetControlsDescription();
    EXPECT_EQ(text.find(L"replaced"), std::wstring::npos);
    EXPECT_EQ(text.find(L":\n"), text.find(L"\n") - 1);  // the heading line
    // Entries are found by their key and must follow the action names: Abi-0 comes before
    // Abilities because '-' (45) is less than 'l' (108), and MoveLeft before MoveUp because 'L' is
    // less than 'U'.
    const size_t abi = text.find(L" - LMB\n"), abilities = text.find(L" - K\n");
    const size_t left = text.find(L" - A\n"), up = text.find(L" - W\n");
    // npos is the largest size_t. A missing entry fails the comparison with the one after it, but
    // a missing last entry would pass as larger, so up has to be checked by itself.
    ASSERT_NE(abi, std::wstring::npos) << text;
    ASSERT_NE(up, std::wstring::npos) << text;
    EXPECT_LT(abi, abilities);
    EXPECT_LT(abilities, left);
    EXPECT_LT(left, up);
    EXPECT_NE(text.find(L" - \n"), std::wstring::npos) << text;  // a joystick slot has no name
}

TEST(CBindManager, RegistryOfEachPlayer)
{
    InChild(
        [] {
            EXPECT_EQ(CBindManager::GetActualBindManager(0), nullptr);
            CBindManager::ReleaseKeys();  // no schemes yet: nothing to release
            for (const wchar_t* name : {L"one", L"two", L"\u0177hree"})
                CBindManager::AddBindManager(name, 0);
            CBindManager::AddBindManager(L"pad", 1);
            CBindManager::AddBindManager(L"nobody", 2);
            EXPECT_EQ(CBindManager::GetBindManagersCount(0), 3u);
            EXPECT_EQ(CBindManager::GetBindManagersCount(2), 0u);
            // A scheme becomes its player's actual one when it is added, so the last of the three
            // is in use.
            EXPECT_EQ(CBindManager::GetActualBindManager(0)->GetName(), L"\u0177hree");
            EXPECT_EQ(CBindManager::GetActualBindManager(1)->GetPlayerNumber(), 1u);

            // The third is in use, so the next one wraps around to index 0.
            CBindManager::NextBindManager(0);
            EXPECT_EQ(CBindManager::GetActualBindManager(0), CBindManager::GetBindManagerAt(0, 0));
            CBindManager::SetActualBindManager(L"two", 0);
            EXPECT_EQ(CBindManager::GetActualBindManager(0)->GetId(), L"two");
            // An unknown name and an index past the end both leave the actual scheme alone. The ul
            // suffix picks the overload by index, and its warning is the text expected from the
            // child.
            CBindManager::SetActualBindManager(L"missing", 0);
            CBindManager::SetActualBindManager(7ul, 0);
            EXPECT_EQ(CBindManager::GetActualBindManager(0)->GetId(), L"two");
            EXPECT_EQ(CBindManager::GetBindManagerAt(3, 0), nullptr);

            // Lookups by name compare the identifier; by index and GetBindId the display name.
            CBindManager::GetBindManagerAt(0, 0)->SetName(L"First");
            // SetName changed the display name to First and left the identifier as it was, so each
            // kind of lookup finds the scheme under one of the two names and misses it under the
            // other.
            EXPECT_EQ(CBindManager::GetBindManager(L"one", 0), CBindManager::GetBindManagerAt(0, 0));
            EXPECT_EQ(CBindManager::GetBindManager(L"First", 0), nullptr);
            EXPECT_EQ(CBindManager::GetBindName(0, 0), L"First");
            EXPECT_EQ(CBindManager::GetBindName(3, 0), L"incorrect bind id!");
            EXPECT_EQ(CBindManager::GetBindId("First", 0), 0);
            EXPECT_EQ(CBindManager::GetBindId("one", 0), -1);
            EXPECT_EQ(CBindManager::GetBindId("whree", 0), 2);  // U+0177 keeps its low byte 'w'
            EXPECT_EQ(CBindManager::GetBindId("pad", 0), -1);
        },
        "warning: CBindManager::SetActualBindManager: nr >= mBindManager.size\\(\\), returning\n");
}

// Only keys that are down are released: a release edge of a key never pressed
// would be an order no one gave, and a grouped walking key's held-back release
// reads as held for the group's window.
TEST(CBindManager, ReleaseKeysReleasesTheDownKeysOfTheActualSchemes)
{
    InChild([] {
        CBindManager::AddBindManager(L"other", 0);
        CBindManager::AddBindManager(L"actual", 0);
        CBindManager::AddBindManager(L"pad", 1);
        CBindManager* other = CBindManager::GetBindManagerAt(0, 0);
        CBindManager* actual = CBindManager::GetActualBindManager(0);
        CBindManager* pad = CBindManager::GetActualBindManager(1);
        actual->Change("MoveUpAbs", kW, -2.0f, false);
        actual->Change("MoveLeftAbs", kD, -2.0f, false);
        AddGroup(*actual, {"MoveUpAbs", "MoveLeftAbs"});
        actual->FrameStarted(kStep);
        actual->KeyPressed(Key(kD));
        actual->FrameStarted(kStep);
        // No step follows, so a is just a waiting press in the three schemes when ReleaseKeys is
        // called.
        for (CBindManager* scheme : {other, actual, pad})
            scheme->KeyPressed(Key(kA));

        CBindManager::ReleaseKeys();
        for (int slot = 0; slot < CBindManager::KEYS_COUNT; ++slot) {
            // ReleaseKeys shows at once: a reads 4 though its press had no step, and d, being
            // grouped, reads 34. w is in the group too but was not pressed, so it stays 0.
            const int expected = slot == kA ? 4 : slot == kD ? 34 : 0;
            ASSERT_EQ(actual->GetKeyRecord(slot)->GetKeyState(), expected) << "slot " << slot;
            ASSERT_EQ(pad->GetKeyRecord(slot)->GetKeyState(), slot == kA ? 4 : 0) << "slot " << slot;
        }
        EXPECT_EQ(other->GetKeyRecord(0)->GetKeyState(), 0);
        other->FrameStarted(kStep);
        EXPECT_EQ(other->GetKeyRecord(kA)->GetKeyState(), 1);  // its pending press survives

        std::vector<int> untouched, held;
        for (int i = 0; i < 4; ++i) {
            actual->FrameStarted(kStep);
            pad->FrameStarted(kStep);
            ASSERT_EQ(pad->GetKeyRecord(kA)->GetKeyState(), 8);
            ASSERT_EQ(actual->GetKeyRecord(kA)->GetKeyState(), 8);
            untouched.push_back(actual->Check("MoveUpAbs"));
            held.push_back(actual->Check("MoveLeftAbs"));
        }
        EXPECT_EQ(untouched, (std::vector<int>{0, 0, 0, 0}));
        // With the 34 read right after ReleaseKeys this makes three readings held back, then 4 and
        // 8.
        EXPECT_EQ(held, (std::vector<int>{34, 34, 4, 8}));
    });
}

TEST(CBindManager, KeysTypedOnTheConsoleReachNoAction)
{
    InChild([] {
        CBindManager scheme(L"console", 0);
        scheme.Change("Abilities", 'b', 0.0f, false);
        scheme.Change("MoveUp", kW, 0.0f, false);
        // Held before the console opens: its release still counts.
        StepWith(scheme, 'p', kW, kStep);
        CConsole::GetSingleton()->SetVisible(true);
        // Here 'p' is the event and 'b' the key code, not StepWith's letter for a tap.
        StepWith(scheme, 'p', 'b', kStep);
        EXPECT_EQ(scheme.Check("Abilities"), 0);
        StepWith(scheme, 'r', kW, kStep);
        EXPECT_EQ(scheme.Check("MoveUp"), 4);
        CConsole::GetSingleton()->SetVisible(false);
        StepWith(scheme, 'p', 'b', kStep);
        // 1 and not 2: the press typed on the console left no trace, so this one counts as new
        // although no release came between.
        EXPECT_EQ(scheme.Check("Abilities"), 1);
    });
}

TEST(CBindManager, OnlyASchemeOfJoystickButtonsAloneNeedsAJoystick)
{
    CBindManager keys(L"keys", 0), mixed(L"mixed", 0), pad(L"pad", 0), none(L"none", 0);
    keys.Change("MoveUp", kW, 0.0f, false);
    mixed.Change("MoveUp", kW, 0.0f, false);
    mixed.AddJoystickButton("Abi-0", 0, 0, 0.0f, false);
    pad.AddJoystickButton("MoveUp", 1, 0, 0.0f, false);
    pad.AddJoystickButton("Abi-0", 0, 0, 0.0f, false);
    EXPECT_FALSE(keys.NeedsJoystick());
    EXPECT_FALSE(mixed.NeedsJoystick());
    EXPECT_TRUE(pad.NeedsJoystick());
    // An empty scheme has no key either, but it must not count as one of joystick buttons alone.
    EXPECT_FALSE(none.NeedsJoystick());
}

namespace {

// A press and a release of one input, as the window would hand them over.
struct SInput
{
    const char* what;
    const char* action;
    // Called with true for a press and false for a release; it hands over the event and leaves the
    // step to the test.
    std::function<void(CBindManager&, bool)> send;
};

// BindInputs must bind each action here to the slot its event reaches: key w, mouse button 1 at
// MOUSE_FIRST_SLOT + 1 and button 2 of joystick 0.
const SInput kInputs[] = {
    {"a key", "MoveUp",
     [](CBindManager& s, bool down) { down ? s.KeyPressed(Key(kW)) : s.KeyReleased(Key(kW)); }},
    {"a mouse button", "Abi-1",
     [](CBindManager& s, bool down) {
         SMouseButtonEvent right;
         right.Button = 1;
         down ? s.MousePressed(right) : s.MouseReleased(right);
     }},
    {"a joystick button", "Abi-0",
     [](CBindManager& s, bool down) {
         SJoyButtonEvent button;
         button.Button = 2;
         down ? s.JoyButtonPressed(button) : s.JoyButtonReleased(button);
     }},
};

void BindInputs(CBindManager& scheme)
{
    scheme.Change("MoveUp", kW, 0.0f, false);
    scheme.Change("Abi-1", CBindManager::MOUSE_FIRST_SLOT + 1, 0.0f, false);
    scheme.AddJoystickButton("Abi-0", 2, 0, 0.0f, false);
}

// Shows one screen that holds the game for a scope.
using ScreenScope = std::function<std::shared_ptr<void>()>;

std::shared_ptr<void> Hold(EFreezeHold hold)
{
    CGame::GetSingleton()->TakeHold(hold);
    // A shared_ptr given a deleter runs it even for a null pointer, so the hold is released when
    // the last copy goes. The caller has to keep the result in a variable, or the hold ends at
    // once.
    return std::shared_ptr<void>(nullptr, [hold](void*) { CGame::GetSingleton()->ReleaseHold(hold); });
}

}  // namespace

// A press made over a menu, which pauses the game, the game-over window or a
// cutscene is the screen's: back in play it is no order, neither as it was
// tapped nor as it stays held and repeats; the next press is.
TEST(CBindManager, PressesMadeOverAScreenAreNoOrdersBackInPlay)
{
    const struct
    {
        const char* screen;
        ScreenScope show;
    } screens[] = {
        {"a menu", [] { return std::make_shared<ScopedPauseVariant>(EPV_PAUSE_MENU); }},
        {"the game-over window", [] { return Hold(FH_GAME_OVER); }},
        {"a cutscene", [] { return Hold(FH_CUTSCENE); }},
    };
    SKeyEvent repeat = Key(kW);
    repeat.Repeat = true;
    for (const auto& c : screens) {
        for (const SInput& input : kInputs) {
            CBindManager scheme(L"scheme", 0);
            BindInputs(scheme);
            const std::string what = std::string(c.screen) + ", " + input.what;
            {
                // Lasts to the end of this block. The tap and then a second press leave the input
                // down when the screen goes.
                auto shown = c.show();
                input.send(scheme, true);
                input.send(scheme, false);
                input.send(scheme, true);
            }
            scheme.FrameStarted(kStep);
            // 3 covers the bits for just pressed, 1, and held, 2, so a reading of 0, 4 or 8
            // passes.
            EXPECT_EQ(scheme.Check(input.action) & 3, 0) << what;
            scheme.KeyPressed(repeat);
            scheme.FrameStarted(kStep);
            EXPECT_EQ(scheme.Check(input.action) & 3, 0) << what << ", held";
            // The release and its step come first, so that the next press is a new one and has to
            // read 1.
            input.send(scheme, false);
            scheme.FrameStarted(kStep);
            input.send(scheme, true);
            scheme.FrameStarted(kStep);
            EXPECT_EQ(scheme.Check(input.action) & 3, 1) << what << ", pressed again";
        }
    }
}

// The console's pause is no screen: a press made while it holds the game
// waits, and acts once the game runs again.
TEST(CBindManager, PressesDuringTheConsolesPauseWaitForTheGame)
{
    Quietly([] { CLogic::GetSingleton()->SetState(L"playing"); });
    for (const SInput& input : kInputs) {
        CBindManager scheme(L"scheme", 0);
        BindInputs(scheme);
        {
            ScopedPauseVariant paused(EPV_PAUSED);
            input.send(scheme, true);
        }
        // The scheme was not stepped during the pause, so the press was kept waiting and reads 1
        // in this first step.
        scheme.FrameStarted(kStep);
        EXPECT_EQ(scheme.Check(input.action), 1) << input.what;
    }
}

// A release reaches its slot whatever holds the game, so an input held into
// a screen is up once the screen has gone.
TEST(CBindManager, ReleasesReachTheirSlotOverEveryScreen)
{
    const EFreezeHold holds[] = {FH_CUTSCENE, FH_GAME_OVER, FH_DIALOG, FH_WINDOW, FH_FOCUS};
    for (EFreezeHold hold : holds) {
        for (const SInput& input : kInputs) {
            CBindManager scheme(L"scheme", 0);
            BindInputs(scheme);
            input.send(scheme, true);
            scheme.FrameStarted(kStep);
            {
                auto held = Hold(hold);
                input.send(scheme, false);
                // Stepped while the hold is on: the release gives 4 here already and is not put
                // off until the hold ends.
                scheme.FrameStarted(kStep);
                EXPECT_EQ(scheme.Check(input.action), 4) << "hold " << hold << ", " << input.what;
            }
            scheme.FrameStarted(kStep);
            EXPECT_EQ(scheme.Check(input.action), 8) << "hold " << hold << ", " << input.what;
        }
    }
}
