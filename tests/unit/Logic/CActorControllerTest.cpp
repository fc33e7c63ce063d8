// The controller base: the reset at the start of each step, turning with the
// true rotation kept in range, and speed along and across the facing.
#include "Logic/CActorController.h"

#include "Logic/CActor.h"
#include "Logic/CEnemy.h"
#include "../Support/WorldFixture.h"

#include <cmath>

namespace {

class CActorControllerTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        mActor = Spawn<CEnemy>(PHYSICAL_MONSTER, 10.0f, 10.0f);
        // The actor owns the controller through the unique_ptr. mController is a borrowed pointer
        // and is valid for as long as the actor keeps this controller.
        mActor->SetController(std::make_unique<CActorController>(mActor));
        mController = mActor->GetController();
    }

    // One stun makes the actor stunned at its next update.
    void Stun()
    {
        mActor->AddStun(1);
        mActor->Update(0.0f);
    }

    CEnemy* mActor = nullptr;
    CActorController* mController = nullptr;
};

TEST_F(CActorControllerTest, TurningKeepsTheTrueRotationInRange)
{
    // The sum is brought back by whole turns: 10 - 30 = -20 becomes 340, and 355 + 10.5 = 365.5
    // becomes 5.5. The actor's own rotation is an int with the fraction cut off, so 5.5 gives 5. A
    // turn as tiny as 0.0005 is still added but does not count as turning.
    const struct
    {
        float from;
        float by;
        float to;
        int rotation;
        int kind;
    } cases[] = {
        {10.0f, -30.0f, 340.0f, 340, CActor::mkTurning},
        {350.0f, 10.0f, 360.0f, 360, CActor::mkTurning},  // 360 itself stays
        {355.0f, 10.5f, 5.5f, 5, CActor::mkTurning},
        {0.0f, -720.0f, 0.0f, 0, CActor::mkTurning},
        {20.0f, 0.0005f, 20.0005f, 20, CActor::mkIdle},
        {90.0f, 1e30f, 90.0f, 90, CActor::mkTurning},  // no endless stepping
    };
    for (const auto& c : cases) {
        mController->SetTrueRot(c.from);
        mActor->SetMovementKind(CActor::mkIdle);
        mController->TurnBy(c.by);
        EXPECT_GE(mController->GetTrueRot(), 0.0f) << c.from << " " << c.by;
        EXPECT_LE(mController->GetTrueRot(), 360.0f) << c.from << " " << c.by;
        // At 1e30 a float is too coarse for 360 to change it, so subtracting turn by turn would
        // never end. For that case the range and the movement kind are checked, but no exact
        // angle.
        if (std::fabs(c.by) < 1e6f) {
            EXPECT_NEAR(mController->GetTrueRot(), c.to, 1e-3f) << c.from << " " << c.by;
            EXPECT_EQ(mActor->GetRotation(), c.rotation) << c.from << " " << c.by;
        }
        EXPECT_EQ(mActor->GetMovementKind(), c.kind) << c.from << " " << c.by;
    }
}

TEST_F(CActorControllerTest, SpeedFollowsTheFacingAndMovingWinsOverStrafing)
{
    // Moving and strafing together must not be faster than either alone, so the speed of 3 is
    // split into about 2.12 along each axis. Forward at rotation 0 is negative y.
    const float s = 3.0f / std::sqrt(2.0f);
    const struct
    {
        int rotation;
        int move;
        int strafe;
        sf::Vector2f velocity;
        int kind;
    } cases[] = {
        {0, 1, 1, sf::Vector2f(s, -s), CActor::mkMoving},
        {0, 1, 0, sf::Vector2f(0.0f, -3.0f), CActor::mkMoving},
        {0, -1, 0, sf::Vector2f(0.0f, 3.0f), CActor::mkMoving},
        {0, 0, 1, sf::Vector2f(3.0f, 0.0f), CActor::mkStrafing},
        {90, 1, 0, sf::Vector2f(-3.0f, 0.0f), CActor::mkMoving},  // 90 faces left
        {0, 0, 0, sf::Vector2f(7.0f, 7.0f), CActor::mkIdle},       // no input leaves the velocity
    };
    for (const auto& c : cases) {
        mActor->SetVelocity(sf::Vector2f(7.0f, 7.0f));
        mActor->SetMovementKind(CActor::mkIdle);
        mActor->SetRotation(c.rotation);
        mController->SetMove(c.move);
        mController->SetStrafe(c.strafe);
        // SetSpeed turns the inputs and the rotation into a velocity at the moment of the call, so
        // all three are set before it. The starting velocity of 7, 7 shows whether it was written
        // at all.
        mController->SetSpeed(3.0f);
        EXPECT_NEAR(mActor->GetVelocity().x, c.velocity.x, 1e-5f) << c.rotation << c.move << c.strafe;
        EXPECT_NEAR(mActor->GetVelocity().y, c.velocity.y, 1e-5f) << c.rotation << c.move << c.strafe;
        EXPECT_EQ(mActor->GetMovementKind(), c.kind) << c.rotation << c.move << c.strafe;
    }
}

TEST_F(CActorControllerTest, AnActorThatCannotActNeitherTurnsNorSpeedsAndStops)
{
    Stun();
    ASSERT_EQ(mActor->GetActorState(), CActor::asStunned);
    mController->TurnBy(45.0f);
    EXPECT_FLOAT_EQ(mController->GetTrueRot(), 0.0f);
    mController->SetMove(1);
    mActor->SetVelocity(sf::Vector2f(1.0f, 2.0f));
    mController->SetSpeed(5.0f);
    // SetSpeed has left the velocity alone although a move is set; it neither applies the speed
    // nor stops the actor. Stopping is the work of the controller's Update below.
    EXPECT_EQ(mActor->GetVelocity(), sf::Vector2f(1.0f, 2.0f));

    mActor->SetMovementKind(CActor::mkMoving);
    mController->Update(0.025f);
    EXPECT_EQ(mActor->GetVelocity(), sf::Vector2f(0.0f, 0.0f));
    EXPECT_EQ(mActor->GetMovementKind(), CActor::mkIdle);
    EXPECT_EQ(mController->GetMove(), 0);
}

TEST_F(CActorControllerTest, TheStepClearsInputsButAnActiveActorKeepsItsVelocity)
{
    // The same call as in the stunned case, but here the velocity survives. The inputs and the
    // movement kind are cleared either way, so they have to be set again in each step.
    mController->SetMove(1);
    mController->SetStrafe(-1);
    mActor->SetVelocity(sf::Vector2f(1.0f, 2.0f));
    mActor->SetMovementKind(CActor::mkStrafing);
    mController->Update(0.025f);
    EXPECT_EQ(mActor->GetVelocity(), sf::Vector2f(1.0f, 2.0f));
    EXPECT_EQ(mActor->GetMovementKind(), CActor::mkIdle);
    EXPECT_EQ(mController->GetMove(), 0);
    EXPECT_EQ(mController->GetStrafe(), 0);
}

}  // namespace
