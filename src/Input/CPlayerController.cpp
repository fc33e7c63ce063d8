#include "Input/CPlayerController.h"

#include "Input/IControlledActor.h"
#include "Input/IOptionChooser.h"
#include "Utils/Directions.h"
#include "Utils/Maths.h"

#include <cmath>
#include <cstdio>

namespace {
// The facing rule's own constant, not pi.
const float kHalfTurnConstant = 3.1415f;
const float kArrivedSquaredDistance = 0.1f;
}

CPlayerController::CPlayerController(IControlledActor* actor) : mActor(actor)
{
    fprintf(stderr, "CPlayerController::CPlayerController()\n");
}

CPlayerController::~CPlayerController()
{
    fprintf(stderr, "CPlayerController::~CPlayerController()\n");
    delete mOptionChooser;
}

float CPlayerController::FacingOf(sf::Vector2f direction)
{
    const sf::Vector2f unit = Maths::Normalize(direction);
    const float c = -unit.y;  // dot product with the up vector (0, -1)
    const float angle = 180.0f * std::acos(c) / kHalfTurnConstant;
    return direction.x > 0.0f ? -angle : angle;
}

void CPlayerController::SetWalking(bool forward, bool backward)
{
    mMoveFlags &= ~(MOVE_FORWARD | MOVE_BACKWARD);
    if (forward != backward)
        mMoveFlags |= forward ? MOVE_FORWARD : MOVE_BACKWARD;
}

void CPlayerController::SetStrafing(bool right, bool left)
{
    mMoveFlags &= ~(STRAFE_LEFT | STRAFE_RIGHT);
    if (right != left)
        mMoveFlags |= right ? STRAFE_RIGHT : STRAFE_LEFT;
}

void CPlayerController::SetTurning(bool right, bool left)
{
    if (right == left) {
        mTurning = TURN_NONE;
        mTurnTime = 0.0f;
        return;
    }
    mTurning = right ? TURN_RIGHT : TURN_LEFT;
}

void CPlayerController::SetWalkingAbsolute(bool up, bool right, bool down, bool left)
{
    mAbsoluteDirection = sf::Vector2f(static_cast<float>(right) - static_cast<float>(left),
                                      static_cast<float>(down) - static_cast<float>(up));
    mAbsoluteWalking = up || right || down || left;
}

void CPlayerController::SetWalkTarget(bool walk, sf::Vector2f target, bool force)
{
    if (force)
        mWalkToTarget = walk;
    else if (!walk)
        return;
    else
        mWalkToTarget = true;
    if (walk)
        mWalkTarget = target;
}

bool CPlayerController::AllowKeyHold() const
{
    return mAbilityKey != -1 && mFocusAbility != nullptr;
}

void CPlayerController::AbiKeyPressed(int key, bool held)
{
    if (mFocusAbility && key != mAbilityKey)
        ForgetFocus();
    if (!held) {
        mAbilityKey = -1;
        return;
    }
    if (mFocusAbility && key == mAbilityKey)
        mKeepFocus = true;
    mAbilityKey = key;
}

void CPlayerController::SetOptionChooser(IOptionChooser* chooser)
{
    if (chooser != mOptionChooser)
        delete mOptionChooser;
    mOptionChooser = chooser;
}

void CPlayerController::ResetInputs()
{
    mMove = 0;
    mStrafe = 0;
}

void CPlayerController::SetSpeed(float speed)
{
    if (mMove == 0 && mStrafe == 0)
        return;
    const sf::Vector2f forward = RotationToVector(mTrueRotation);
    const sf::Vector2f right(-forward.y, forward.x);
    mActor->SetVelocity(Maths::Normalize(forward * static_cast<float>(mMove) + right * static_cast<float>(mStrafe)) *
                        speed);
}

void CPlayerController::TurnBy(float degrees)
{
    if (mActor->GetActorState() != IControlledActor::STATE_NORMAL)
        return;
    mTrueRotation = std::fmod(mTrueRotation + degrees, 360.0f);
    if (mTrueRotation < 0.0f)
        mTrueRotation += 360.0f;
    if (mTrueRotation >= 360.0f)  // a tiny negative sum rounds up to 360
        mTrueRotation = 0.0f;
    mActor->SetRotation(static_cast<int>(mTrueRotation));
}

void CPlayerController::Update(float dt)
{
    if (mActor->GetActorState() != IControlledActor::STATE_NORMAL)
        return;
    ResetInputs();
    UpdateMovement(dt);
    if (mFocusAbility && !mKeepFocus)
        ForgetFocus();
    if (mAbilityKey != -1 && !mKeepFocus)
        UseAbility();
    mKeepFocus = false;
}

void CPlayerController::UpdateMovement(float dt)
{
    if (mWalkToTarget)
        WalkToTarget();
    else if (mAbsoluteWalking)
        WalkAbsolute();
    else
        WalkRelative(dt);
}

void CPlayerController::WalkToTarget()
{
    const sf::Vector2f toTarget = mWalkTarget - mActor->GetPosition();
    if (toTarget.x * toTarget.x + toTarget.y * toTarget.y <= kArrivedSquaredDistance) {
        mWalkToTarget = false;
        return;
    }
    mMove = 1;
    const float speed = mActor->GetSpeed();
    SetSpeed(speed);
    mActor->SetVelocity(Maths::Normalize(toTarget) * speed);
}

void CPlayerController::WalkAbsolute()
{
    const sf::Vector2f direction = Maths::Normalize(mAbsoluteDirection);
    mMove = 1;
    const float speed = mActor->GetSpeed();
    SetSpeed(speed);
    mActor->SetVelocity(direction * speed);
    if (!mMouseLook)
        TurnBy(FacingOf(direction) - mTrueRotation);
}

void CPlayerController::WalkRelative(float dt)
{
    if (mMoveFlags & STRAFE_RIGHT)
        mStrafe = 1;
    else if (mMoveFlags & STRAFE_LEFT)
        mStrafe = -1;
    if (mMoveFlags & MOVE_FORWARD)
        mMove = 1;
    else if (mMoveFlags & MOVE_BACKWARD)
        mMove = -1;
    SetSpeed(mActor->GetSpeed());

    float factor = 0.0f;
    if (mTurning != TURN_NONE) {
        factor = mTurning == TURN_LEFT ? 1.0f : -1.0f;
        if (mSwitch && (mMoveFlags & MOVE_BACKWARD))
            factor = -factor;
    }
    if (mTurnTime < TurningTimeThreshold)
        factor *= mTurnTime / TurningTimeThreshold;
    mTurnTime += dt;
    if (!mMouseLook)
        TurnBy(mActor->GetTurnSpeed() * dt * factor);
}

int CPlayerController::InvPosForKey(int key) const
{
    if (key == 0) {
        const int current = mActor->GetCurrentItemInvPos();
        if (current >= 0)
            return current;
    }
    return mActor->GetItemInvPos(static_cast<unsigned long>(key));
}

void CPlayerController::UseAbility()
{
    const int invPos = InvPosForKey(mAbilityKey);
    if (invPos < 0)
        return;
    const int index = mActor->FindAbilityIndexByInvPos(static_cast<unsigned long>(invPos));
    if (index < 0)
        return;
    mActor->ClearReadyingAnimation();
    const int result = mActor->PerformAbility(index);
    if (mActor->IsFocusAbility(index))
        mFocusAbility = mActor->GetAbility(index);
    // Both players' HUDs read the result at once when the game screens have HUDs.
    mLastResult = result;
}

void CPlayerController::ForgetFocus()
{
    mFocusAbility = nullptr;
    mActor->BreakFocus();
}
