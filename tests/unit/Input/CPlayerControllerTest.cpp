// The player controller against a stand-in actor: walking, turning, absolute
// and point-and-click movement, and the ability keys with focus abilities.
#include "Input/CPlayerController.h"

#include "FakeControlledActor.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

const float kStep = 0.025f;

class CPlayerControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        mController = std::make_unique<CPlayerController>(&mActor);
        testing::internal::GetCapturedStderr();
    }
    void TearDown() override
    {
        testing::internal::CaptureStderr();
        mController.reset();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "CPlayerController::~CPlayerController()\n");
    }

    void ExpectVelocity(float x, float y)
    {
        EXPECT_NEAR(mActor.mVelocity.x, x, 1e-4f);
        EXPECT_NEAR(mActor.mVelocity.y, y, 1e-4f);
    }

    CFakeControlledActor mActor;
    std::unique_ptr<CPlayerController> mController;
};

}  // namespace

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
        mActor.mVelocity = sf::Vector2f();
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
    EXPECT_EQ(mActor.mRotation, 90);
}

TEST_F(CPlayerControllerTest, ForwardReleasedAndBackwardPressedWalksBackAtOnce)
{
    mController->SetWalking(true, false);
    mController->Update(kStep);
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
    const float full = 240.0f * kStep;
    const float expected[] = {0.0f, 1.0f / 6, 2.0f / 6, 3.0f / 6, 4.0f / 6, 5.0f / 6, 1.0f, 1.0f};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(deltas[i], full * expected[i], 1e-3f) << "step " << i;

    // Turning right wraps below 0 into [0, 360); stopping resets the ramp.
    mController->SetTurning(false, false);
    mController->SetTurning(true, false);
    for (int i = 0; i < 20; ++i)
        mController->Update(kStep);
    EXPECT_GE(mController->GetTrueRot(), 0.0f);
    EXPECT_LT(mController->GetTrueRot(), 360.0f);
    EXPECT_GT(mController->GetTrueRot(), 270.0f);
    EXPECT_EQ(mActor.mRotation, static_cast<int>(mController->GetTrueRot()));
}

TEST_F(CPlayerControllerTest, SwitchMirrorsTurningOnlyWhileWalkingBackward)
{
    const struct
    {
        bool switched, backward;
        float sign;
    } cases[] = {{false, false, 1.0f}, {true, false, 1.0f}, {false, true, 1.0f}, {true, true, -1.0f}};
    for (const auto& c : cases) {
        CPlayerController controller(&mActor);
        if (c.switched)
            controller.SwitchControls();
        controller.SetWalking(false, c.backward);
        controller.SetTurning(false, true);
        for (int i = 0; i < 7; ++i)
            controller.Update(kStep);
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
    EXPECT_NEAR(mController->GetTrueRot(), 360.0f - 135.0f * 3.14159265f / 3.1415f, 1e-3f);

    mController->SetWalkingAbsolute(true, false, true, false);  // up and down only
    mController->Update(kStep);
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
    ExpectVelocity(4.0f * 0.6f, 4.0f * 0.8f);
    EXPECT_FLOAT_EQ(mController->GetTrueRot(), 0.0f);  // walking to a target keeps the facing

    int steps = 0;
    while (mController->GetWalkToTarget() && steps < 100) {
        mActor.Move(kStep);
        mController->Update(kStep);
        ++steps;
    }
    EXPECT_FALSE(mController->GetWalkToTarget());
    const sf::Vector2f left = sf::Vector2f(3.0f, 4.0f) - mActor.mPosition;
    EXPECT_LE(left.x * left.x + left.y * left.y, 0.1f);
    EXPECT_GT(steps, 40);

    mController->SetWalkTarget(true, sf::Vector2f(1.0f, 1.0f), false);
    mController->SetWalkTarget(false, sf::Vector2f(9.0f, 9.0f), true);  // forced off, target kept
    EXPECT_FALSE(mController->GetWalkToTarget());
    EXPECT_EQ(mController->GetWalkTarget(), sf::Vector2f(1.0f, 1.0f));
}

TEST_F(CPlayerControllerTest, NothingHappensOutsideTheNormalState)
{
    mActor.mState = 3;
    mController->SetWalking(true, false);
    mController->SetTurning(false, true);
    mActor.mItems[0] = 0;
    mActor.mAbilityByInvPos[0] = 0;
    mController->AbiKeyPressed(0, true);
    for (int i = 0; i < 10; ++i)
        mController->Update(kStep);
    ExpectVelocity(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(mController->GetTrueRot(), 0.0f);
    EXPECT_TRUE(mActor.mPerformed.empty());
}

TEST_F(CPlayerControllerTest, HeldAbilityKeyPerformsEveryStep)
{
    mActor.mItems[2] = 5;  // item slot 2 holds an item of inventory slot 5
    mActor.mAbilityByInvPos[5] = 3;
    mActor.mPerformResult = 3;  // cooling down
    mController->AbiKeyPressed(2, true);
    mController->Update(kStep);
    mController->AbiKeyPressed(2, true);
    mController->Update(kStep);
    EXPECT_EQ(mActor.mPerformed, (std::vector<int>{3, 3}));
    EXPECT_EQ(mActor.mReadyingCleared, 2);
    EXPECT_EQ(mController->GetLastResult(), 3);

    mController->AbiKeyPressed(2, false);  // released: no ability key
    mController->Update(kStep);
    EXPECT_EQ(mController->GetAbilityKey(), -1);
    EXPECT_EQ(mActor.mPerformed.size(), 2u);
}

TEST_F(CPlayerControllerTest, KeyZeroUsesTheCurrentItem)
{
    mActor.mItems[0] = 0;
    mActor.mCurrentItem = 2;
    mActor.mAbilityByInvPos[0] = 7;
    mActor.mAbilityByInvPos[2] = 4;
    mController->AbiKeyPressed(0, true);
    mController->Update(kStep);
    mActor.mCurrentItem = -1;
    mController->Update(kStep);
    EXPECT_EQ(mActor.mPerformed, (std::vector<int>{4, 7}));

    mController->AbiKeyPressed(3, true);  // an empty item slot does nothing
    mController->Update(kStep);
    mActor.mItems[3] = 6;  // an item without an ability does nothing either
    mController->Update(kStep);
    EXPECT_EQ(mActor.mPerformed.size(), 2u);
    EXPECT_EQ(mController->GetLastResult(), 0);
}

TEST_F(CPlayerControllerTest, FocusAbilityIsHeldWhileItsKeyStaysDown)
{
    mActor.mItems[1] = 1;
    mActor.mItems[2] = 2;
    mActor.mAbilityByInvPos[1] = 0;
    mActor.mAbilityByInvPos[2] = 1;
    mActor.mFocusAbilities[0] = true;
    mActor.mPerformResult = 1;  // refused for lack of mana: held all the same

    mController->AbiKeyPressed(1, true);
    mController->Update(kStep);
    EXPECT_TRUE(mController->HoldsFocus());
    EXPECT_TRUE(mController->AllowKeyHold());
    for (int i = 0; i < 5; ++i) {
        mController->AbiKeyPressed(1, true);
        mController->Update(kStep);
    }
    EXPECT_EQ(mActor.mPerformed.size(), 1u);  // no further attempt while held
    EXPECT_EQ(mActor.mFocusBreaks, 0);

    mController->AbiKeyPressed(2, true);  // another key breaks the focus at once
    EXPECT_FALSE(mController->HoldsFocus());
    EXPECT_EQ(mActor.mFocusBreaks, 1);
    mController->Update(kStep);
    EXPECT_EQ(mActor.mPerformed, (std::vector<int>{0, 1}));

    mController->AbiKeyPressed(1, true);
    mController->Update(kStep);
    ASSERT_TRUE(mController->HoldsFocus());
    mController->AbiKeyPressed(1, false);  // releasing the key breaks it in the same step
    mController->Update(kStep);
    EXPECT_FALSE(mController->HoldsFocus());
    EXPECT_EQ(mActor.mFocusBreaks, 2);
    EXPECT_EQ(mActor.mPerformed.size(), 3u);
}
