// The abilities of one actor: casting, cooldowns, focus. Made with its actor
// and owned by it. So far only the state and animation that the actor's
// animations follow; the abilities themselves come with the ability subsystem,
// which drives the state.
#pragma once

#include <string>

class CActor;
struct SAnimation;

class CAbilityPerformer
{
public:
    enum EState
    {
        psIdle = 0,
        psCasting = 1,
        psPerformed = 2,
        psReadying = 3
    };

    explicit CAbilityPerformer(CActor* owner) : mOwner(owner) {}

    void Update(float) {}

    int GetState() const { return mState; }
    void SetState(int state) { mState = state; }
    // The attack animation's action name of the ability under way.
    const std::string& GetAnimationName() const { return mAnimationName; }
    void SetAnimationName(const std::string& name) { mAnimationName = name; }
    SAnimation* GetReadyingAnimation() const { return mReadyingAnimation; }
    void SetReadyingAnimation(SAnimation* animation) { mReadyingAnimation = animation; }

    // Seconds of the active ability; false (nothing written) when none is active.
    bool GetActiveAbilityComputedValues(float& cooldown, float& delay, float& castTime) const;
    void SetActiveAbilityValues(float cooldown, float delay, float castTime);
    void ClearActiveAbility() { mHasActive = false; }

    CActor* GetOwner() const { return mOwner; }

private:
    CActor* mOwner;
    int mState = psIdle;
    std::string mAnimationName;
    SAnimation* mReadyingAnimation = nullptr;
    bool mHasActive = false;
    float mCooldown = 0.0f;
    float mDelay = 0.0f;
    float mCastTime = 0.0f;
};
