/*
 * Runs a projectile's flight and delivers its effects. Update charges lifetime and range, then
 * spins, homes and accelerates. A hit goes through HandleCollision, which applies mEffect and
 * explodes; running out of time or range goes through Fade, which explodes only if told to. Either
 * way the bullet is marked for deletion, and effects get their source from SourceForUse.
 */
#include "Logic/CBullet.h"

#include "Logic/Effects/CTargetChooser.h"
#include "Logic/CActor.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Utils/Directions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

float VectorLength(const sf::Vector2f& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Raised by whole turns until it is not negative.
int NonNegative(int degrees)
{
    while (degrees < 0)
        degrees += 360;
    return degrees;
}

}  // namespace

// Infinite lifetime and range never run out, as infinity less a finite step is still infinity. The
// negative tracking time keeps homing off, and a filter of 0 matches no object until the setters
// change them.
CBullet::CBullet(const std::wstring& uniqueId)
    : CPhysical(uniqueId),
      mAppliedEffects(this),
      mTTL(std::numeric_limits<float>::infinity()),
      mRange(std::numeric_limits<float>::infinity()),
      mAngularSpeed(0),
      mAcceleration(0.0f),
      mExplodeOnFade(0),
      mFilter(0),
      mTrackingTime(-1.0f),
      mTurningSpeed(0.0f),
      mTargetChooser(nullptr),
      mSpinRemainder(0.0f),
      mEffect(nullptr),
      mExplosion(nullptr)
{
}

CBullet::~CBullet()
{
    // Effects already applied keep the source; it just names no bullet any more.
    if (mOwnSource) {
        mOwnSource->mValid = false;
        // mOwnSource is made only while mSource is empty, so this link matters when a source was
        // set afterwards.
        mOwnSource->mSecondary.SetNext(mSource);
    }
    mTarget = nullptr;
}

void CBullet::SetSource(Memory::RefCntPtr<CEffectSource> source) { mSource = source; }

void CBullet::SetExecutionContext(Memory::RefCntPtr<CExecutionContext> context) { mContext = context; }

void CBullet::Update(float dt)
{
    CPhysical::Update(dt);
    mAppliedEffects.Update(dt);
    mTTL -= dt;
    if (mTTL < 0.0f)
        Fade();
    mRange -= VectorLength(mPosition - mOldPosition);
    if (mRange < 0.0f)
        Fade();
    Spin(dt);
    Home(dt);
    Accelerate(dt);
}

void CBullet::Fade()
{
    MarkForDelete();
    if (mExplodeOnFade)
        Explode();
}

void CBullet::Spin(float dt)
{
    // Only whole degrees are turned and the rest is carried over: 20 degrees a second with a dt of
    // 0.125 gives 2.5, so it turns 2 and keeps 0.5, then turns 3 in the next step.
    float spin = static_cast<float>(mAngularSpeed) * dt + mSpinRemainder;
    float whole = std::trunc(spin);
    int rotation = (mRotation + static_cast<int>(whole)) % 360;
    if (rotation < 0)
        rotation += 360;
    mSpinRemainder = spin - whole;
    if (whole != 0.0f)
        SetRotation(rotation);
}

void CBullet::Home(float dt)
{
    if (mTrackingTime <= 0.0f || !mTargetChooser)
        return;
    CActor* target = mTarget;
    if (!target || target->IsDead()) {
        // Asked again in each tracking step until it yields an actor; any other choice leaves
        // mTarget as it was.
        CPhysical* chosen = mTargetChooser->Choose(this, Memory::RefCntPtr<CExecutionContext>());
        if (CActor* actor = dynamic_cast<CActor*>(chosen))
            mTarget = actor;
    }
    if (mTarget)
        TurnTowards(mTarget, dt);
    mTrackingTime -= dt;
}

void CBullet::Accelerate(float dt)
{
    if (mAcceleration == 0.0f)
        return;
    float speed = VectorLength(mVelocity);
    // A bullet at rest has no direction to scale, and the division below would be by zero.
    if (speed == 0.0f)
        return;
    // Held at zero so that braking cannot reverse the flight: speed 10 with acceleration -50 and a
    // dt of 0.5 would otherwise give -15.
    float newSpeed = std::max(0.0f, speed + mAcceleration * dt);
    mVelocity *= newSpeed / speed;
}

void CBullet::TurnTowards(Memory::CSafePtr<CActor> target, float dt)
{
    if (!target)
        return;
    const int current = RotationFromVector(mVelocity);
    const int wanted = RotationFromVector(target->GetPosition() - mPosition);
    if (std::abs(current - wanted) < 1)
        return;
    const float most = dt * mTurningSpeed;
    // The angle to cover each way round: from 350 to 10 it is 20 left and 340 right, so the bullet
    // turns left. An exact tie of 180 goes right.
    const int left = NonNegative(wanted - current);
    const int right = NonNegative(current - wanted);
    const float step = right > left ? std::min(most, static_cast<float>(left))
                                    : -std::min(most, static_cast<float>(right));
    // With 30 degrees allowed, 350 turns by the 20 needed to 370, which is brought back to 10.
    float turned = static_cast<float>(current) + step;
    if (turned < 0.0f)
        turned += 360.0f;
    else if (turned > 360.0f)
        turned -= 360.0f;
    mVelocity = RotationToVector(turned) * VectorLength(mVelocity);
    // A spinning bullet leaves its rotation to Spin; others face the way they fly.
    if (mAngularSpeed == 0)
        SetRotation(static_cast<int>(turned));
}

void CBullet::HandleCollision(CPhysical* other)
{
    // Spent already this pass: a bullet carries its effect to one object only.
    if (mIsDead)
        return;
    // A null object skips both the filter and the effect, yet the bullet still explodes and goes.
    if (other && (static_cast<unsigned>(other->GetCategory()) & mFilter) == 0)
        return;
    if (other && mEffect)
        mEffect->Apply(other, SourceForUse(), mContext);
    Explode();
    MarkForDelete();
}

void CBullet::Explode()
{
    if (mExplosion)
        mExplosion->PerformAt(mPosition, SourceForUse(), mContext);
}

// With mSource set, each call makes a fresh source for this bullet with mSource chained behind it.
// Without one, a single mOwnSource is made and reused, which the destructor can then invalidate.
Memory::RefCntPtr<CEffectSource> CBullet::SourceForUse()
{
    if (mSource) {
        Memory::RefCntPtr<CEffectSource> chained(new CEffectSource(this));
        chained->mSecondary.SetNext(mSource);
        return chained;
    }
    if (!mOwnSource)
        mOwnSource = new CEffectSource(this);
    return mOwnSource;
}

void CBullet::SetTarget(CActor* target) { mTarget = target; }
