/*
 * Runs a door's state, its on-open effect and its animations. Setters only record what is wanted;
 * Update compares the state with the one last shown and acts on the difference. Opening and
 * closing again between two updates therefore performs no effect.
 */
#include "Logic/MapObjects/CDoor.h"

#include "Logic/Conditions/CCondition.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CExecutionContext.h"

CDoor::CDoor(const std::wstring& uniqueId)
    : CPhysical(uniqueId),
      mState(dsClosed),
      // Starts as open, so a door open at its first step performs no effect.
      mShownState(dsOpen),
      mFollowsCondition(true),
      mCondition(nullptr),
      mOnOpened(nullptr),
      mAnimations(4, nullptr),
      mRefreshAnimation(true)
{
    SetZIndex(DOOR_Z_INDEX);
}

// Defined here, where the condition and effect types are complete, as the owning pointers need to
// delete them.
CDoor::~CDoor() = default;

void CDoor::Update(float step)
{
    CPhysical::Update(step);
    // Without a condition, or after SetOpened, the state stays as last set.
    if (mCondition && mFollowsCondition)
        mState = mCondition->SpecificCheck() ? dsOpen : dsClosed;
    if (mState != mShownState) {
        if (mState == dsOpen && mOnOpened)
            mOnOpened->PerformAt(mPosition, Memory::RefCntPtr<CEffectSource>(), Memory::RefCntPtr<CExecutionContext>());
        mShownState = mState;
        if (mAnimations[mState])
            CPhysical::SetAnimation(mAnimations[mState]);
    }
    // Runs once, for a door already open at its first step: its state equals the shown one, so the
    // block above is skipped.
    if (mRefreshAnimation) {
        if (mAnimations[mState])
            CPhysical::SetAnimation(mAnimations[mState]);
        mRefreshAnimation = false;
    }
}

void CDoor::SetAnimation(DoorState state, SAnimation* animation)
{
    // Keeps the index within the four entries of the vector.
    if (state >= dsOpening && state <= dsClosed)
        mAnimations[state] = animation;
}

void CDoor::SetCondition(CCondition* condition)
{
    mCondition = condition;
    if (mCondition)
        mCondition->Reset();
}

void CDoor::TakeCondition(std::unique_ptr<CCondition> condition)
{
    // Made for this door: its latches are what it was read with (a save's
    // "held"), nothing left from elsewhere.
    mCondition = condition.get();
    mOwnedCondition = std::move(condition);
}

void CDoor::TakeOnOpened(std::unique_ptr<CEffectHandle> effect)
{
    SetOnOpened(effect.get());
    mOwnedOnOpened = std::move(effect);
}

void CDoor::SetOpened(bool opened)
{
    mState = opened ? dsOpen : dsClosed;
    mFollowsCondition = false;
}
