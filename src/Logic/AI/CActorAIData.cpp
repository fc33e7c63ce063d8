/*
 * Records the orders of the schemes, a point to walk to or a direction to face, as plain state;
 * nothing here moves or turns the actor itself.
 */
#include "Logic/AI/CActorAIData.h"

#include "Logic/AI/CActorAI.h"
#include "Logic/AI/CActorFlock.h"
#include "Logic/CActor.h"
#include "Utils/Directions.h"

CActorAIData::CActorAIData(CActorAI* owner) : mActorAI(owner) {}

CActorAIData::~CActorAIData() = default;

CActor* CActorAIData::GetActor() const { return mActorAI ? mActorAI->GetActor() : nullptr; }

sf::Vector2f CActorAIData::GetPosition() const
{
    // A flock's own block has no actor: it stands at the flock's centre.
    if (CActor* actor = GetActor())
        return actor->GetPosition();
    return mFlock ? mFlock->mCenter : sf::Vector2f(0.0f, 0.0f);
}

void CActorAIData::MoveTo(sf::Vector2f point, float tolerance)
{
    mMoveTime = 0.0f;
    mTolerance = tolerance;
    mState = sMoving;
    // CBoidChaserScheme clears this flag and reads it back to learn whether its chase scheme gave
    // a move.
    mNewMoveTarget = true;
    mMoveTarget = point;
}

void CActorAIData::LookTowards(const sf::Vector2f& point)
{
    CActor* actor = GetActor();
    if (!actor)
        return;
    mTargetRotation = RotationFromVector(point - actor->GetPosition());
    // A walking actor keeps walking; only its target rotation changes.
    if (mState != sMoving)
        mState = sTurning;
}

void CActorAIData::SetMovementScheme(CAIScheme* scheme)
{
    if (scheme != mMovementScheme) {
        mState = sIdle;
        CActor* actor = GetActor();
        MoveTo(GetPosition(), actor ? actor->GetCircleRadius() : 0.0f);
    }
    mMovementScheme = scheme;
    // The same scheme given again stops nothing but still restarts this clock, so a caller that
    // waits on mMovementSchemeTime must call this on a change only.
    mMovementSchemeTime = 0.0f;
}
