/*
 * Reacts to what overlaps a placed detector and runs down its lifetime. HandleCollision filters by
 * active flag, category and melee cone, then remembers the touch, applies an effect or notes an
 * NPC as the behaviour bits ask. The next Update opens the noted NPC's dialog. Effects go out
 * under mOwnSource, which names the detector and links to the source it was given.
 */
#include "Logic/CDetector.h"

#include "GUI/Dialogs/CDialogDisplayer.h"
#include "Logic/CNPC.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Effects/CFocusObject.h"
#include "Utils/Directions.h"
#include "Utils/Maths.h"

#include <cmath>
#include <cstdio>
#include <limits>

CDetector::CDetector(const std::wstring& uniqueId)
    : CPhysical(uniqueId),
      mCollidingPhysicals(0),
      mBehaviour(0),
      mFramesToDeath(-1),
      mEffectOffset(-1),
      mMeleeAngle(0.0f),
      mActive(true),
      mTouched(false),
      mTouchedLastStep(false),
      mDeathCallbacks(this)
{
    mCategory = PHYSICAL_DETECTOR;
}

CDetector::~CDetector()
{
    // Callbacks receive this object, so they run before its sources are let go.
    mDeathCallbacks.Dispatch();
    mDeathCallbacks.Clear();
    if (mOwnSource)
        mOwnSource->mValid = false;
    mContext = nullptr;
    mOwnSource = nullptr;
    mSource = nullptr;
}

void CDetector::SetFramesToDeath(int frames)
{
    mFramesToDeath = frames;
    // A count of 0 stops collisions at once, even before the next Update marks the detector for
    // deletion.
    mActive = frames != 0;
}

void CDetector::SetExecutionContext(Memory::RefCntPtr<CExecutionContext> context) { mContext = context; }

void CDetector::SetSource(Memory::RefCntPtr<CEffectSource> source)
{
    if (!mOwnSource)
        MakeOwnSource();
    mSource = source;
    mOwnSource->mSecondary.SetNext(mSource);
}

void CDetector::MakeOwnSource()
{
    mOwnSource = new CEffectSource();
    mOwnSource->mPrimary.SetPhysical(CEffectSource::skDetector, this);
}

bool CDetector::InMeleeRange(CPhysical* other)
{
    // Radii of 10 and 5 allow a squared distance of 105, so the centres may be about 10.2 apart,
    // not 15.
    const sf::Vector2f d = other->GetPosition() - mPosition;
    // The other's radius is added unsquared: a near miss of the circles stays out.
    if (d.x * d.x + d.y * d.y > mCircleRadius * mCircleRadius + other->GetCircleRadius())
        return false;
    return Maths::CircleInAngle(mPosition, RotationToVector(static_cast<float>(mRotation)), mMeleeAngle,
                                other->GetPosition(), other->GetCircleRadius());
}

void CDetector::Update(float dt)
{
    // Comes before the lifetime check, so a detector whose frames have run out still opens the
    // dialog found in its last collision pass.
    if ((mBehaviour & bhTalk) && mNPCToTalk)
        StartTalk();
    // A count of 2 drops to 1, then to 0, and the third Update ends it; a negative count passes
    // both tests unchanged.
    if (mFramesToDeath == 0) {
        MarkForDelete();
        mActive = false;
        return;
    }
    if (mFramesToDeath > 0)
        --mFramesToDeath;
    // Saves the finished result of the last pass before mTouched is cleared for the next one.
    mTouchedLastStep = mTouched;
    mTouched = false;
    mNPCToTalk = nullptr;
    CPhysical::Update(dt);
}

void CDetector::StartTalk()
{
    fprintf(stderr, "I want to talk to you!\n");
    if (CNPC* npc = dynamic_cast<CNPC*>(static_cast<CPhysical*>(mNPCToTalk)))
        GUI::CDialogDisplayer::GetSingleton()->DisplayDialog(npc->GetDialogGraph());
}

void CDetector::HandleCollision(CPhysical* other)
{
    if (!mActive || !other || (static_cast<unsigned>(other->GetCategory()) & mCollidingPhysicals) == 0)
        return;
    if ((mBehaviour & bhMeleeRange) && !InMeleeRange(other))
        return;
    if (mBehaviour & bhRememberTouch)
        mTouched = true;
    if ((mBehaviour & bhApplyEffect) && mEffectOffset >= 0)
        ApplyEffectTo(other);
    // When several NPCs overlap, the last one reported is kept.
    if ((mBehaviour & bhTalk) && other->GetCategory() == PHYSICAL_NPC)
        mNPCToTalk = other;
}

void CDetector::ApplyEffectTo(CPhysical* other)
{
    // SetSource makes the own source itself; this serves a detector that was never given one.
    if (!mOwnSource) {
        MakeOwnSource();
        if (mSource)
            mOwnSource->mSecondary.SetNext(mSource);
    }
    CEffectManager::GetSingleton()->Apply(other, mEffectOffset, std::numeric_limits<float>::quiet_NaN(), mOwnSource,
                                          mContext, Memory::RefCntPtr<CFocusObject>());
}
