// The player controller on a player: walking, turning, absolute and
// point-and-click movement, talking, and the ability keys with focus abilities.
#include "Input/CPlayerController.h"

#include "../Support/StderrCapture.h"
#include "GUI/CInGameOptionChooser.h"
#include "GUI/Dialogs/CDialogDisplayer.h"
#include "Logic/CLogic.h"
#include "Logic/CNPC.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/CPlayer.h"
#include "Logic/Loots/CItem.h"
#include "../Support/ScratchDir.h"
#include "../Support/WorldFixture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Orders are given to the controller through its setters, and Update then turns them into a
// velocity and a facing on the player. Orders stay in force until overwritten, so one call can
// drive many steps, and cases that reuse a controller must clear them. Update does not move the
// player; the walking cases add that move themselves. Facing is in degrees, 0 up the screen and
// growing to the left, with y pointing down. The talk and ability cases run the wider player or
// world update instead.
const float kStep = 0.025f;

// Holds one player with known speeds and the controller fetched from it. The base SetUp runs first
// because the player is made in the world it prepares.
class CPlayerControllerTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        mPlayer = MakePlayer();
        mController = mPlayer->GetPlayerController();
    }

    // Fixed speeds make the expected numbers simple: at 0.025 s a step, speed 4 covers 0.1 units
    // and a turn speed of 240 gives 6 degrees.
    CPlayer* MakePlayer()
    {
        CPlayer* player = QuietPlayer();
        player->GetStats()->SetBaseAspect(aSpeed, 4.0f);
        player->GetStats()->SetBaseAspect(aTurnSpeed, 240.0f);
        return player;
    }

    void ExpectVelocity(float x, float y)
    {
        EXPECT_NEAR(mPlayer->GetVelocity().x, x, 1e-4f);
        EXPECT_NEAR(mPlayer->GetVelocity().y, y, 1e-4f);
    }

    // The game objects' move after the controller's step.
    void Move(float dt) { mPlayer->SetPosition(mPlayer->GetPosition() + mPlayer->GetVelocity() * dt, false); }

    CPlayer* mPlayer = nullptr;
    CPlayerController* mController = nullptr;
};

}  // namespace

// The expected values carry a factor of pi / 3.1415, because the conversion to degrees uses the
// shorter constant: a quarter turn comes out near 90.0027. Length does not matter, only direction,
// and the result is signed, so right is about -90 and not 270.
TEST(CPlayerControllerFacing, FacingOfScreenDirections)
{
    const struct
    {
        sf::Vector2f direction;
        float facing;
    } cases[] = {
        {{0.0f, -1.0f}, 0.0f},
        {{-3.0f, 0.0f}, 90.0f * 3.14159265f / 3.1415f},
        {{2.0f, 0.0f}, -90.0f * 3.14159265f / 3.1415f},
        {{0.0f, 5.0f}, 180.0f * 3.14159265f / 3.1415f},
        {{0.0f, 0.0f}, 90.0029f},  // a zero direction faces the angle of acos(0)
        {{-1.0f, -1.0f}, 45.0f * 3.14159265f / 3.1415f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CPlayerController::FacingOf(c.direction), c.facing, 1e-3f)
            << c.direction.x << ", " << c.direction.y;
}

TEST_F(CPlayerControllerTest, OptionChooserIsMadeOnFirstUseAndKept)
{
    StderrCapture captured;
    IOptionChooser* chooser = mController->GetOptionChooser();
    IOptionChooser* again = mController->GetOptionChooser();
    // One pair of lines for two calls shows that the second call made nothing.
    EXPECT_EQ(captured.Take(), "Creating new chooser\nCInGameOptionChooser()\n");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(again, chooser);
    EXPECT_FALSE(chooser->IsVisible());
    // The loot and chests reach the same chooser.
    EXPECT_EQ(CInGameOptionChooser::ForPlayer(mPlayer), chooser);
    EXPECT_EQ(CInGameOptionChooser::ForPlayer(mPlayer)->GetPlayer(), mPlayer);
}

TEST_F(CPlayerControllerTest, AttachedOptionChooserIsNotReplaced)
{
    CInGameOptionChooser* attached = nullptr;
    StderrOf([&] { attached = CInGameOptionChooser::CreateChooser(); });
    mController->SetOptionChooser(attached);
    // Silence is the proof here: making a chooser would have written to standard error.
    EXPECT_EQ(StderrOf([&] { EXPECT_EQ(mController->GetOptionChooser(), attached); }), "");
}

TEST_F(CPlayerControllerTest, RelativeWalkingAlongAndAcrossTheFacing)
{
    const struct
    {
        bool forward, backward, right, left;
        float x, y;
    } cases[] = {
        {true, false, false, false, 0.0f, -4.0f},
        {false, true, false, false, 0.0f, 4.0f},
        {false, false, true, false, 4.0f, 0.0f},
        {false, false, false, true, -4.0f, 0.0f},
        {true, false, true, false, 4.0f / std::sqrt(2.0f), -4.0f / std::sqrt(2.0f)},
        {true, true, true, true, 0.0f, 0.0f},  // opposite keys cancel: the velocity is left alone
    };
    for (const auto& c : cases) {
        // Cleared for each row because Update leaves the velocity alone when the keys cancel;
        // otherwise the last row would still see the diagonal of the row before it. The diagonal
        // itself is 4 / sqrt(2), about 2.83 on each axis, so walking and strafing together is no
        // faster than either alone.
        mPlayer->SetVelocity(sf::Vector2f());
        mController->SetWalking(c.forward, c.backward);
        mController->SetStrafing(c.right, c.left);
        mController->Update(kStep);
        ExpectVelocity(c.x, c.y);
    }
    // Facing left, forward goes left.
    mController->TurnBy(90.0f);
    mController->SetWalking(true, false);
    mController->SetStrafing(false, false);
    mController->Update(kStep);
    ExpectVelocity(-4.0f, 0.0f);
    EXPECT_EQ(mPlayer->GetRotation(), 90);
}

TEST_F(CPlayerControllerTest, ForwardReleasedAndBackwardPressedWalksBackAtOnce)
{
    mController->SetWalking(true, false);
    mController->Update(kStep);
    // Each call replaces both flags, so no standing step is needed between the two directions.
    mController->SetWalking(false, true);
    mController->Update(kStep);
    ExpectVelocity(0.0f, 4.0f);
}

TEST_F(CPlayerControllerTest, TurningStartsSlowly)
{
    mController->SetTurning(false, true);  // left
    std::vector<float> deltas;
    float before = mController->GetTrueRot();
    for (int i = 0; i < 8; ++i) {
        mController->Update(kStep);
        deltas.push_back(mController->GetTrueRot() - before);
        before = mController->GetTrueRot();
    }
    // A full step is 6 degrees, so the ramp reads 0, 1, 2, 3, 4, 5, 6, 6, and the hero has turned
    // 27 degrees to the left by the end.
    const float full = 240.0f * kStep;
    const float expected[] = {0.0f, 1.0f / 6, 2.0f / 6, 3.0f / 6, 4.0f / 6, 5.0f / 6, 1.0f, 1.0f};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(deltas[i], full * expected[i], 1e-3f) << "step " << i;

    // Turning right wraps below 0 into [0, 360); stopping resets the ramp.
    mController->SetTurning(false, false);
    // The stop just before this restarts the ramp even with no Update between. Twenty steps right
    // then give 15 + 14 * 6 = 99 degrees, and 27 - 99 = -72 wraps to 288. Without the restart it
    // would be 120 degrees, ending at 267 and failing the check against 270.
    mController->SetTurning(true, false);
    for (int i = 0; i < 20; ++i)
        mController->Update(kStep);
    EXPECT_GE(mController->GetTrueRot(), 0.0f);
    EXPECT_LT(mController->GetTrueRot(), 360.0f);
    EXPECT_GT(mController->GetTrueRot(), 270.0f);
    // The actor keeps whole degrees, cut off rather than rounded, while the controller keeps the
    // fraction.
    EXPECT_EQ(mPlayer->GetRotation(), static_cast<int>(mController->GetTrueRot()));
}

TEST_F(CPlayerControllerTest, SwitchMirrorsTurningOnlyWhileWalkingBackward)
{
    const struct
    {
        bool switched, backward;
        float sign;
    } cases[] = {{false, false, 1.0f}, {true, false, 1.0f}, {false, true, 1.0f}, {true, true, -1.0f}};
    for (const auto& c : cases) {
        // A new player for each row, so neither the switch nor the rotation carries over.
        CPlayerController& controller = *MakePlayer()->GetPlayerController();
        if (c.switched)
            controller.SwitchControls();
        controller.SetWalking(false, c.backward);
        controller.SetTurning(false, true);
        for (int i = 0; i < 7; ++i)
            controller.Update(kStep);
        // Brings the angle into a signed range so that its sign tells the direction. Seven steps
        // turn 21 degrees: left reads 21, right is stored as 339 and reads -21.
        const float turned = controller.GetTrueRot() > 180.0f ? controller.GetTrueRot() - 360.0f
                                                              : controller.GetTrueRot();
        EXPECT_GT(turned * c.sign, 0.0f) << c.switched << c.backward;
    }
}

TEST_F(CPlayerControllerTest, MouseLookSkipsTheControllersOwnTurning)
{
    mController->SetMouseLook(true);
    mController->SetTurning(true, false);
    for (int i = 0; i < 10; ++i)
        mController->Update(kStep);
    EXPECT_FLOAT_EQ(mController->GetTrueRot(), 0.0f);
    // The flags are up, right, down, left. Without mouse look this walk to the right would also
    // turn the hero; here only the velocity changes.
    mController->SetWalkingAbsolute(false, true, false, false);
    mController->Update(kStep);
    EXPECT_FLOAT_EQ(mController->GetTrueRot(), 0.0f);
    ExpectVelocity(4.0f, 0.0f);
}

TEST_F(CPlayerControllerTest, AbsoluteWalkingFacesTheScreenDirection)
{
    mController->SetWalkingAbsolute(false, true, true, false);  // right and down
    mController->Update(kStep);
    ExpectVelocity(4.0f / std::sqrt(2.0f), 4.0f / std::sqrt(2.0f));
    // Right and down is -135 degrees before wrapping, which gives about 224.996.
    EXPECT_NEAR(mController->GetTrueRot(), 360.0f - 135.0f * 3.14159265f / 3.1415f, 1e-3f);

    mController->SetWalkingAbsolute(true, false, true, false);  // up and down only
    mController->Update(kStep);
    // Opposite absolute keys do write a zero velocity, unlike the relative ones, which leave it as
    // it was. The facing becomes that of a zero direction.
    ExpectVelocity(0.0f, 0.0f);
    EXPECT_NEAR(mController->GetTrueRot(), 90.0029f, 1e-3f);
}

TEST_F(CPlayerControllerTest, WalkTargetIsReachedAndForgotten)
{
    mController->SetWalkTarget(true, sf::Vector2f(3.0f, 4.0f), false);
    mController->SetWalkTarget(false, sf::Vector2f(9.0f, 9.0f), false);  // no force: changes nothing
    EXPECT_TRUE(mController->GetWalkToTarget());
    EXPECT_EQ(mController->GetWalkTarget(), sf::Vector2f(3.0f, 4.0f));
    mController->Update(kStep);
    // The target is 5 away, so the direction is (0.6, 0.8) and the velocity (2.4, 3.2).
    ExpectVelocity(4.0f * 0.6f, 4.0f * 0.8f);
    EXPECT_FLOAT_EQ(mController->GetTrueRot(), 0.0f);  // walking to a target keeps the facing

    int steps = 0;
    // Each round moves first and then lets the controller look at the new position, the order of
    // the game. The limit of 100 makes a walk that never ends fail instead of hanging.
    while (mController->GetWalkToTarget() && steps < 100) {
        Move(kStep);
        mController->Update(kStep);
        ++steps;
    }
    EXPECT_FALSE(mController->GetWalkToTarget());
    const sf::Vector2f left = sf::Vector2f(3.0f, 4.0f) - mPlayer->GetPosition();
    // A squared distance: the player may stop within about 0.32 of the target. At 0.1 a step that
    // takes some 47 steps, hence the lower bound of 40 below.
    EXPECT_LE(left.x * left.x + left.y * left.y, 0.1f);
    EXPECT_GT(steps, 40);

    mController->SetWalkTarget(true, sf::Vector2f(1.0f, 1.0f), false);
    // Force lets false end a walk, but the point passed with it is ignored.
    mController->SetWalkTarget(false, sf::Vector2f(9.0f, 9.0f), true);  // forced off, target kept
    EXPECT_FALSE(mController->GetWalkToTarget());
    EXPECT_EQ(mController->GetWalkTarget(), sf::Vector2f(1.0f, 1.0f));
}

TEST_F(CPlayerControllerTest, AWalkingKeyTakesOverFromAWalkThatNeverArrives)
{
    // A target inside a wall is never reached; the keys must not wait for it.
    const struct
    {
        const char* what;
        std::function<void(CPlayerController&)> press;
        float vx, vy;
    } cases[] = {
        // Forward first: the absolute walk turns the hero to where it goes.
        {"forward", [](CPlayerController& c) { c.SetWalking(true, false); }, 0.0f, -4.0f},
        {"absolute left", [](CPlayerController& c) { c.SetWalkingAbsolute(false, false, false, true); }, -4.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Far enough off that it cannot be reached in these steps, so only the key can end the
        // walk.
        mController->SetWalkTarget(true, sf::Vector2f(50.0f, 50.0f), false);
        mController->Update(kStep);
        c.press(*mController);
        mController->Update(kStep);
        EXPECT_FALSE(mController->GetWalkToTarget()) << c.what;
        ExpectVelocity(c.vx, c.vy);
        // The keys would stay down into the next row, so both kinds of walking are cleared.
        mController->SetWalkingAbsolute(false, false, false, false);
        mController->SetWalking(false, false);
    }
}

TEST_F(CPlayerControllerTest, NothingHappensOutsideTheNormalState)
{
    mPlayer->AddStun(1);
    mPlayer->Update(kStep);  // the stun shows from the actor's next update on
    mController->SetWalking(true, false);
    mController->SetTurning(false, true);
    // The actor's own update runs the controller as well, so the orders do get their chance in
    // each of these steps and are refused.
    for (int i = 0; i < 10; ++i)
        mPlayer->Update(kStep);
    ExpectVelocity(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(mController->GetTrueRot(), 0.0f);
    EXPECT_EQ(mPlayer->GetPosition(), sf::Vector2f());
}

// The talk key's detector meets an NPC in reach wherever it stands, also one
// that never moves from the middle line of the map, where the scene index
// keeps it in the root; the dialog opens a step after the collision pass.
// What counts as the player's acting (a loaded hero's grace waits for it):
// each order alone, while looking round with the mouse is none.
TEST_F(CPlayerControllerTest, EveryOrderButMouseLookCountsAsActing)
{
    // Each row gives a single order, so a kind of order that HasOrders missed would show up by
    // name.
    const struct
    {
        const char* order;
        std::function<void(CPlayerController&)> give;
        bool acts;
    } cases[] = {
        {"nothing", [](CPlayerController&) {}, false},
        {"mouse look", [](CPlayerController& c) { c.SetMouseLook(true); }, false},
        {"walk", [](CPlayerController& c) { c.SetWalking(true, false); }, true},
        {"walk back", [](CPlayerController& c) { c.SetWalking(false, true); }, true},
        {"strafe", [](CPlayerController& c) { c.SetStrafing(false, true); }, true},
        {"turn", [](CPlayerController& c) { c.SetTurning(true, false); }, true},
        {"absolute walk", [](CPlayerController& c) { c.SetWalkingAbsolute(false, false, true, false); }, true},
        {"walk to the pointer", [](CPlayerController& c) { c.SetWalkTarget(true, {3.0f, 3.0f}, false); }, true},
        {"ability key", [](CPlayerController& c) { c.AbiKeyPressed(2, true); }, true},
        {"ability key released", [](CPlayerController& c) { c.AbiKeyPressed(2, false); }, false},
    };
    for (const auto& c : cases) {
        // Orders persist, so a shared controller would still answer true for the rows that expect
        // none.
        CPlayer* player = MakePlayer();
        CPlayerController& controller = *player->GetPlayerController();
        c.give(controller);
        // Asked without any Update: an order counts from the moment it is given.
        EXPECT_EQ(controller.HasOrders(), c.acts) << c.order;
    }
}

TEST_F(CPlayerControllerTest, TheTalkKeyOpensTheDialogOfAnNPCInReach)
{
    const struct
    {
        // Reach is judged from centre to centre against 2 plus the NPC's radius of 0.5. The first
        // pair is 1.5 apart and the second about 1.12, both within 2.5; the third is 3 apart.
        sf::Vector2f npc, player;
        bool talks;
    } cases[] = {
        {{16.0f, 8.0f}, {17.5f, 8.0f}, true},  // straddles both middle lines
        {{5.0f, 3.0f}, {6.0f, 3.5f}, true},    // inside one leaf
        {{16.0f, 8.0f}, {19.0f, 8.0f}, false}, // 3 away: past the reach of 2 and its radius
    };
    GUI::CDialogDisplayer* window = GUI::CDialogDisplayer::GetSingleton();
    for (const auto& c : cases) {
        CNPC* npc = Spawn<CNPC>(PHYSICAL_NPC, c.npc.x, c.npc.y);
        npc->SetBoundingCircle(0.5f);
        mPlayer->SetPosition(c.player, true);
        // The map has had its first step since the NPC was placed.
        mScene->UpdateScene();
        mController->StartTalk();
        Quietly([&] {
            // The collision pass has to find the NPC before the dialog can open on a later step,
            // so a single step would be too few.
            for (int step = 0; step < 3; ++step) {
                CLogic::UpdatePhysicals(kStep);
                mManager->FrameStarted(kStep);
                mScene->UpdateScene();
            }
        });
        EXPECT_EQ(window->GetCurrentDialog(), c.talks ? npc->GetDialogGraph() : nullptr) << c.npc.x << "," << c.npc.y;
        // The window is a singleton: a dialog left open by one row would be seen by the next,
        // which may expect none. The NPC goes too, since the first and last rows use the same
        // spot.
        window->ExitDialog();
        mManager->DestroyPhysical(npc);
    }
}

namespace {

// A player whose items carry abilities from files of a scratch directory.
class CPlayerControllerAbilityTest : public CPlayerControllerTest
{
protected:
    // A self-heal with the cooldown given, in the item slot given; answers its performer index.
    int Give(unsigned long slot, const std::string& name, const std::string& extra = "<cooldown value=\"5\"/>")
    {
        // Passing extra replaces the default cooldown rather than adding to it, so an ability
        // given its own settings has no cooldown unless they name one.
        const std::string path = mFiles.Write(name + ".xml", "<root type=\"ability\" class=\"self\"><name>" + name +
                                                                  "</name><effect type=\"heal\"/>" + extra + "</root>");
        CItem* item = new CItem();
        item->SetAbility(path);
        Quietly([&] { mPlayer->AddItem(item, slot); });
        // The lookup goes by slot, so it can only follow AddItem. A negative answer would mean
        // that the slot has no ability.
        return Performer().FindAbilityIndexByInvPos(slot);
    }
    CAbilityPerformer& Performer() { return mPlayer->GetAbilityPerformer(); }
    // A running cooldown is the trace an ability leaves when it has been used. The index must be
    // one that Give returned, because it goes straight into the performer's data.
    bool CoolingDown(int index) { return Performer().GetData()[static_cast<size_t>(index)].mCooldownTimer > 0.0f; }
    void Step()
    {
        // The whole player is updated, not just the controller, so that casts and cooldowns
        // advance along with the key handling.
        Quietly([&] { mPlayer->Update(kStep); });
    }

    ScratchDir mFiles;
};

}  // namespace

TEST_F(CPlayerControllerAbilityTest, HeldAbilityKeyPerformsEveryStep)
{
    const int heal = Give(2, "heal");
    ASSERT_GE(heal, 0);
    mController->AbiKeyPressed(2, true);
    Step();
    EXPECT_EQ(mController->GetLastResult(), CAbilityPerformer::prStarted);
    EXPECT_TRUE(CoolingDown(heal));
    // The key is reported again for each step, as the input handler does while it is held. The 5 s
    // cooldown lasts 200 steps, so the second try is bound to be refused.
    mController->AbiKeyPressed(2, true);
    Step();
    EXPECT_EQ(mController->GetLastResult(), CAbilityPerformer::prCoolingDown);

    mController->AbiKeyPressed(2, false);  // released: no ability key
    Step();
    EXPECT_EQ(mController->GetAbilityKey(), -1);
    // The last result is kept from the last try; a step without a key does not reset it.
    EXPECT_EQ(mController->GetLastResult(), CAbilityPerformer::prCoolingDown);
}

TEST_F(CPlayerControllerAbilityTest, KeyZeroUsesTheCurrentItem)
{
    const int first = Give(0, "first");
    const int current = Give(2, "current");
    mPlayer->SetCurrentItemSlot(2);
    mController->AbiKeyPressed(0, true);
    Step();
    EXPECT_TRUE(CoolingDown(current));
    EXPECT_FALSE(CoolingDown(first));

    // Key 0 is still held from above, so the next step acts on the new current slot without
    // another press.
    mPlayer->SetCurrentItemSlot(1);  // an empty current slot: key 0 takes slot 0
    Step();
    EXPECT_TRUE(CoolingDown(first));

    mController->AbiKeyPressed(3, true);  // an empty item slot does nothing
    // Read after the press but before the step. The step must leave it alone, whereas a fallback
    // to another item would have changed it to cooling down.
    const int before = mController->GetLastResult();
    Step();
    EXPECT_EQ(mController->GetLastResult(), before);
}

TEST_F(CPlayerControllerAbilityTest, FocusAbilityIsHeldWhileItsKeyStaysDown)
{
    // The cast of 0.1 s takes four steps and the focus may last 10 s, so the steps below run past
    // the cast and stay well inside the limit.
    Give(1, "beam", "<casttime value=\"0.1\"/><focus-mana-cost value=\"1\"/><focus-max-duration value=\"10\"/>");
    const int other = Give(2, "other");
    mController->AbiKeyPressed(1, true);
    Step();
    // One step in, the cast is not finished yet, but the key already counts as holding the focus.
    EXPECT_TRUE(mController->HoldsFocus());
    EXPECT_TRUE(mController->AllowKeyHold());
    for (int i = 0; i < 5; ++i) {
        mController->AbiKeyPressed(1, true);
        Step();
    }
    EXPECT_TRUE(mController->HoldsFocus());

    // The focus is broken inside the key call itself, so the checks that follow need no Update;
    // the new key's ability waits for the next step.
    Quietly([&] { mController->AbiKeyPressed(2, true); });  // another key breaks the focus at once
    EXPECT_FALSE(mController->HoldsFocus());
    EXPECT_FALSE(Performer().IsFocusing());
    Step();
    EXPECT_EQ(mController->GetAbilityKey(), 2);
    EXPECT_TRUE(CoolingDown(other));  // and its own ability is used
}
