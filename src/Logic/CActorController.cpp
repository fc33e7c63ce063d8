/*
 * Turns the move and strafe inputs into an actor's velocity, rotation and movement kind. Update
 * wipes the inputs and sets the kind to idle, so inputs must be set after it and before SetSpeed
 * reads them.
 */
#include "Logic/CActorController.h"

#include "Logic/CActor.h"
#include "Logic/Effects/CEffectSource.h"
#include "Utils/Directions.h"

#include <cmath>

namespace {

const float kTurnThreshold = 0.001f;
// Past this, stepping by whole turns would take too long or never end.
const float kWholeTurnsAtOnce = 1e6f;

}  // namespace

CActorController::CActorController(CActor* actor) : mActor(actor), mStrafe(0), mMove(0), mTrueRotation(0.0f) {}

void CActorController::Update(float)
{
    if (mActor->GetActorState() != CActor::asActive)
        mActor->SetVelocity(sf::Vector2f(0.0f, 0.0f));
    mActor->SetMovementKind(CActor::mkIdle);
    mMove = 0;
    mStrafe = 0;
}

void CActorController::GotDamageFrom(float, Memory::RefCntPtr<CEffectSource> source)
{
    if (source)
        source->DeterminePhysicalSource();
}

void CActorController::TurnBy(float degrees)
{
    if (mActor->GetActorState() != CActor::asActive || !std::isfinite(degrees))
        return;
    float rotation = mTrueRotation + degrees;
    if (std::fabs(rotation) > kWholeTurnsAtOnce)
        rotation = std::fmod(rotation, 360.0f);
    // Brings the angle back into 0 to 360: -30 becomes 330 and 725 becomes 5, while exactly 360
    // stays.
    while (rotation < 0.0f)
        rotation += 360.0f;
    while (rotation > 360.0f)
        rotation -= 360.0f;
    // The fraction is kept here so that small turns add up: from 10.0, two turns of 0.6 hand the
    // actor 10, then 11.
    mTrueRotation = rotation;
    mActor->SetRotation(static_cast<int>(mTrueRotation));
    if (std::fabs(degrees) >= kTurnThreshold)
        mActor->SetMovementKind(CActor::mkTurning);
}

void CActorController::SetSpeed(float speed)
{
    if (mActor->GetActorState() != CActor::asActive)
        return;
    const sf::Vector2f facing = RotationToVector(static_cast<float>(mActor->GetRotation()));
    sf::Vector2f wanted(0.0f, 0.0f);
    if (mStrafe != 0) {
        wanted += static_cast<float>(mStrafe) * sf::Vector2f(-facing.y, facing.x);
        mActor->SetMovementKind(CActor::mkStrafing);
    }
    // Comes after strafing, so an actor doing both counts as moving.
    if (mMove != 0) {
        wanted += static_cast<float>(mMove) * facing;
        mActor->SetMovementKind(CActor::mkMoving);
    }
    if (mStrafe == 0 && mMove == 0)
        return;
    // Dividing by the length keeps diagonals from being faster: one move and one strafe give 1.41,
    // scaled back to speed.
    const float length = std::sqrt(wanted.x * wanted.x + wanted.y * wanted.y);
    mActor->SetVelocity(length > 0.0f ? wanted * (speed / length) : sf::Vector2f(0.0f, 0.0f));
}
