// A game object that lives: players, monsters, NPCs and lairs. Owns its stats,
// applied effects, bleeder, ability performer, sound table, death callbacks,
// summons and controller; is active, stunned or dying; takes damage, healing
// and push-back; its animations follow what it does. Owned by CPhysicalManager.
#pragma once

#include "Logic/CCallbackDispatcher.h"
#include "Logic/CPhysical.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/Abilities/CSummonContainer.h"
#include "Logic/Effects/CAppliedEffectContainer.h"
#include "Logic/Stats/CBleeder.h"
#include "Logic/Stats/CStats.h"
#include "Logic/Stats/DamageTypes.h"
#include "Logic/Stats/IBleedTarget.h"
#include "Logic/Stats/IStatsOwner.h"
#include "Utils/Memory/RefCntPtr.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CActorController;
class CAnimSet;
class CCondition;
class CEffectSource;
class CLair;
class CPinnedAbilityBatch;
namespace System {
namespace Resource {
class CSound;
}
}  // namespace System

class CActor : public CPhysical,
               public Memory::CSafePtrable<CActor>,
               public IStatsOwner,
               public IBleedTarget
{
public:
    enum EActorState
    {
        asActive = 1,
        asStunned = 2,
        asDying = 3
    };
    enum EMovementKind
    {
        mkIdle = 0,
        mkMoving = 1,
        mkTurning = 2,
        mkStrafing = 3
    };
    static constexpr int DYING_Z_INDEX = 80;

    typedef std::map<std::string, std::vector<System::Resource::CSound*>> SoundTable;

    explicit CActor(const std::wstring& uniqueId);
    ~CActor() override;

    void Update(float step) override;
    void SetBoundingCircle(float radius) override;
    // Plays the death, or marks the actor for deletion without a "death"
    // animation; hands out experience and score. An actor dies once.
    void Kill() override;
    CStats* GetStats() override { return &mStats; }
    CAppliedEffectContainer* GetAppliedEffectContainer() override { return &mAppliedEffects; }
    CBleeder* GetBleeder() override { return &mBleeder; }
    // Dying, that is playing its death; deletion is the dead flag.
    bool IsDead() override { return mActorState == asDying; }
    virtual CPinnedAbilityBatch* GetPinnedAbilityBatch() { return nullptr; }

    void UpdateAnimations(float step);
    void DoDamage(float amount, DamageTypes::EDamageType type, Memory::RefCntPtr<CEffectSource> source);
    void DoHeal(float amount);
    void ApplyForce(sf::Vector2f force);
    void SetAnimSet(CAnimSet* set);

    // Killed already, with or without a death animation.
    bool WasKilled() const { return mKilled; }

    CActorController* GetController() const { return mController.get(); }
    // The previous controller is deleted.
    void SetController(std::unique_ptr<CActorController> controller);
    CAnimSet* GetAnimSet() const { return mAnimSet; }
    float GetActionTime() const { return mActionTime; }
    float GetActionLength() const { return mActionLength; }
    SAnimation* GetActionAnimation() const { return mActionAnimation; }
    float GetXPValue() const { return mXPValue; }
    void SetXPValue(float xp) { mXPValue = xp; }
    int GetMovementKind() const { return mMovementKind; }
    void SetMovementKind(int kind) { mMovementKind = kind; }
    int GetActorState() const { return mActorState; }
    CCondition* GetActivationCondition() const { return mActivationCondition; }
    void SetActivationCondition(CCondition* condition) { mActivationCondition = condition; }
    int GetStunCount() const { return mStunCount; }
    void AddStun(int delta) { mStunCount += delta; }
    int GetHealthCastCount() const { return mHealthCastCount; }
    void AddHealthCast(int delta) { mHealthCastCount += delta; }
    int GetNextAbilityLevelIncrease() const { return mNextAbilityLevelIncrease; }
    void SetNextAbilityLevelIncrease(int levels) { mNextAbilityLevelIncrease = levels; }
    const sf::Vector2f& GetPushBack() const { return mPushBack; }
    float GetPushBackStrength() const { return mPushBackStrength; }
    CAbilityPerformer& GetAbilityPerformer() { return mAbilityPerformer; }
    SoundTable& GetSounds() { return mSounds; }
    CCallbackDispatcher& GetDeathCallbacks() { return mDeathCallbacks; }
    // Null once the lair is gone.
    CLair* GetLair() const;
    void SetLair(CLair* lair);
    CSummonContainer& GetSummons() { return mSummons; }

    // IStatsOwner
    void ScaleSprites(float scale) override;
    sf::Vector2f GetOwnerVelocity() const override { return GetVelocity(); }
    // Through the "modify" effects in force on the actor.
    void RecalculateModifier(CStats& stats, EAspect aspect) override;
    void SetOwnerVelocity(const sf::Vector2f& velocity) override { SetVelocity(velocity); }
    // IBleedTarget
    sf::Vector2f GetBleedPosition() const override { return GetPosition(); }
    CPhysical* GetBleedPhysical() override { return this; }
    size_t GetDamagedSoundCount() const override;
    void PlayDamagedSound(size_t index) override;

protected:
    std::unique_ptr<CActorController> mController;
    float mActionLength;
    float mActionTime;
    CAnimSet* mAnimSet;
    float mXPValue;
    int mMovementKind;
    int mActorState;
    CCondition* mActivationCondition;
    int mStunCount;
    int mHealthCastCount;
    int mNextAbilityLevelIncrease;
    CStats mStats;
    CAppliedEffectContainer mAppliedEffects;
    CBleeder mBleeder;
    sf::Vector2f mPushBack;
    float mPushBackStrength;
    SAnimation* mActionAnimation;
    CAbilityPerformer mAbilityPerformer;
    SoundTable mSounds;
    CCallbackDispatcher mDeathCallbacks;
    Memory::CSafePtr<CActor> mLair;  // a lair
    CSummonContainer mSummons;
    bool mKilled;

private:
    void UpdateState();
    void UpdatePushBack(float step);
    void MatchAnimationSpeed();
    void RunTimedAction(float step);
    void StartDeathAnimation();
    void StartAbilityAnimation();
    void PlayMovementAnimation();
    // The set's animation of an action, or null without a set or entry.
    SAnimation* AnimOf(const std::string& action);
    void PlayAnimation(SAnimation* animation);
    void SwitchToSecondAnimSet();
    void GiveExperience();
    void PlaySound(System::Resource::CSound* sound);
};
