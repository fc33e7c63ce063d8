// A projectile: flies for a lifetime and a range, may spin, accelerate and
// home in on a target for a while, applies its effect to the first object of
// its filter it touches and may explode. Made by a bullet emitter, which sets
// its flight fields; owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"
#include "Logic/Effects/CAppliedEffectContainer.h"
#include "Utils/Memory/CSafePtr.h"
#include "Utils/Memory/RefCntPtr.h"

class CActor;
class CEffectHandle;
class CEffectSource;
class CExecutionContext;
class CTargetChooser;

class CBullet : public CPhysical
{
public:
    // Monster, lair, wall, door and obstacle.
    static constexpr unsigned DEFAULT_FILTER = 2404;

    explicit CBullet(const std::wstring& uniqueId);
    ~CBullet() override;

    void Update(float dt) override;
    CAppliedEffectContainer* GetAppliedEffectContainer() override { return &mAppliedEffects; }

    // Steers towards the target by at most dt * turning speed, the shorter way.
    void TurnTowards(Memory::CSafePtr<CActor> target, float dt);
    // The object hit, or null when the bullet left the map.
    virtual void HandleCollision(CPhysical* other);
    void Explode();

    // Written by the emitter after the template made the bullet.
    void SetTTL(float seconds) { mTTL = seconds; }
    void SetRange(float range) { mRange = range; }
    void SetSource(Memory::RefCntPtr<CEffectSource> source);
    void SetAngularSpeed(int degreesPerSecond) { mAngularSpeed = degreesPerSecond; }
    void SetExecutionContext(Memory::RefCntPtr<CExecutionContext> context);
    void SetAcceleration(float acceleration) { mAcceleration = acceleration; }
    void SetExplodeOnFade(bool explode) { mExplodeOnFade = explode ? 1 : 0; }
    void SetFilter(unsigned mask) { mFilter = mask; }
    void SetTrackingTime(float seconds) { mTrackingTime = seconds; }
    void SetTurningSpeed(float degreesPerSecond) { mTurningSpeed = degreesPerSecond; }
    // Not owned: the emitter keeps it.
    void SetTargetChooser(CTargetChooser* chooser) { mTargetChooser = chooser; }
    // Not owned: the emitter keeps both.
    void SetEffect(CEffectHandle* effect) { mEffect = effect; }
    void SetExplosion(CEffectHandle* explosion) { mExplosion = explosion; }

    float GetTTL() const { return mTTL; }
    float GetRange() const { return mRange; }
    int GetAngularSpeed() const { return mAngularSpeed; }
    float GetAcceleration() const { return mAcceleration; }
    bool GetExplodeOnFade() const { return mExplodeOnFade != 0; }
    unsigned GetFilter() const { return mFilter; }
    float GetTrackingTime() const { return mTrackingTime; }
    float GetTurningSpeed() const { return mTurningSpeed; }
    CActor* GetTarget() const { return mTarget; }
    void SetTarget(CActor* target);
    CTargetChooser* GetTargetChooser() const { return mTargetChooser; }
    CEffectHandle* GetEffect() const { return mEffect; }
    CEffectHandle* GetExplosion() const { return mExplosion; }
    const Memory::RefCntPtr<CEffectSource>& GetSource() const { return mSource; }
    const Memory::RefCntPtr<CExecutionContext>& GetExecutionContext() const { return mContext; }

private:
    void Fade();
    void Spin(float dt);
    void Home(float dt);
    void Accelerate(float dt);
    // Who hit or exploded, as the effects see it.
    Memory::RefCntPtr<CEffectSource> SourceForUse();

    CAppliedEffectContainer mAppliedEffects;
    float mTTL;
    float mRange;
    Memory::RefCntPtr<CEffectSource> mSource;
    Memory::RefCntPtr<CEffectSource> mOwnSource;
    int mAngularSpeed;
    Memory::RefCntPtr<CExecutionContext> mContext;
    float mAcceleration;
    int mExplodeOnFade;
    unsigned mFilter;
    float mTrackingTime;
    float mTurningSpeed;
    Memory::CSafePtr<CActor> mTarget;
    CTargetChooser* mTargetChooser;
    float mSpinRemainder;
    CEffectHandle* mEffect;
    CEffectHandle* mExplosion;
};
