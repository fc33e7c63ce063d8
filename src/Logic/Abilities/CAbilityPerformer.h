// The abilities of one actor and their use: checks and costs, cast time and
// delay with their effects on the caster, cooldowns, channelled (focus)
// abilities, passive bonuses and level rises. Made with its actor and owned by
// it; the ability and animation lists belong to whoever set them up (the actor
// template, or the player for its own copies).
#pragma once

#include "Logic/Abilities/SAbilityInstance.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Effects/CFocusObject.h"
#include "Utils/Memory/RefCntPtr.h"

#include <string>
#include <vector>

class CAbility;
class CActor;
class CAppliedEffectContainer;
class CEffectHandle;
struct SAnimation;

class CAbilityPerformer
{
public:
    enum EPerformerState
    {
        psIdle = 0,
        psCasting = 1,
        psDelaying = 2,
        psReadying = 3
    };

    // Answers of PerformAbility.
    enum EPerformResult
    {
        prStarted = 0,
        prNoMana = 1,
        prNoAbility = 2,
        prCoolingDown = 3,
        prBusy = 4,
        prNoHealth = 5
    };

    static const unsigned long NoInvPos = ~0ul;

    struct SAbilityData
    {
        float mManaCost = 0.0f;
        float mCooldown = 0.0f;
        float mDelay = 0.0f;
        float mCastTime = 0.0f;
        float mCooldownTimer = 0.0f;
        Memory::RefCntPtr<CExecutionContext> mContext;
        Memory::RefCntPtr<CEffectSource> mSource;
        unsigned long mInvPos = NoInvPos;
    };

    explicit CAbilityPerformer(CActor* actor);
    ~CAbilityPerformer();
    CAbilityPerformer(const CAbilityPerformer&) = delete;
    CAbilityPerformer& operator=(const CAbilityPerformer&) = delete;

    // Points the performer at lists kept by the caller (a template's, shared by
    // its actors) and makes one record per ability.
    void SetLists(std::vector<SAbilityInstance>* instances, std::vector<std::string>* animNames);
    // Appends an ability; -1 for an instance without ability.
    int AddAbility(const SAbilityInstance& instance, const std::string& animation, unsigned long invPos);
    int FindAbilityIndex(const CAbility* ability) const;
    // The highest index with that inventory position; -1 when none.
    int FindAbilityIndexByInvPos(unsigned long invPos) const;
    Memory::RefCntPtr<CExecutionContext> GetContext(int index);

    int PerformAbility(int index, float elapsed = 0.0f);
    int PerformAbility(SAbilityInstance& instance, bool skipCost, int index, float elapsed);
    void Update(float dt);
    bool BreakFocus();
    void SetReadyingAnim(SAnimation* animation);
    // The numbers of the active ability's last use; false when none is active.
    bool GetActiveAbilityComputedValues(float& cooldown, float& delay, float& castTime) const;
    // Appends the indices of the abilities whose cooldown timer is exactly 0.
    void GetAvailableAbilities(std::vector<int>& indices) const;
    void AdvanceAbilityLevel(int index);
    void RandomizeDefaultAttack();

    int GetState() const { return mState; }
    // The animation name of the ability last used.
    const std::string& GetAnimationName() const { return mAnimation; }
    SAnimation* GetReadyingAnimation() const { return mReadyingAnim; }
    SAbilityInstance* GetActiveAbility() const { return mActiveAbility; }
    int GetActiveIndex() const { return mActiveIndex; }
    float GetTimer() const { return mTimer; }
    bool IsFocusing() const { return static_cast<bool>(mFocus); }
    CAbility* GetFocusedAbility() const { return mFocusedAbility; }
    float GetFocusTime() const { return mFocusTime; }
    const Memory::RefCntPtr<CFocusObject>& GetFocus() const { return mFocus; }
    std::vector<SAbilityInstance>& GetInstances() { return *mInstances; }
    const std::vector<SAbilityInstance>& GetInstances() const { return *mInstances; }
    std::vector<SAbilityData>& GetData() { return mData; }
    const std::vector<SAbilityData>& GetData() const { return mData; }
    const std::vector<std::string>& GetAnimNames() const { return *mAnimNames; }
    // The ability at an index, or null for a bad index or an empty slot.
    CAbility* GetAbility(int index) const;
    int GetDefaultAttack() const { return mDefaultAttack; }
    void SetDefaultAttack(int index) { mDefaultAttack = index; }
    CActor* GetOwner() const { return mActor; }

private:
    // An EPerformResult: started when paid.
    int PayCost(CAbility* ability, float cost);
    void TakeEffectAtOnce(SAbilityInstance& instance, Memory::RefCntPtr<CExecutionContext> context);
    void StartCasting(SAbilityInstance& instance, Memory::RefCntPtr<CExecutionContext> context);
    void UpdateFocus(float dt);
    void FinishTimer();
    void FinishCast();
    void BeginDelay();
    void StartDelayEffect(CAbility* ability);
    void EndCastEffect();
    void ApplyPassive(SAbilityData& data, SAbilityInstance& instance);
    void ApplyForGood(CEffectHandle* effect, Memory::RefCntPtr<CEffectSource> source,
                      Memory::RefCntPtr<CExecutionContext> context);
    void RemoveBySource(Memory::RefCntPtr<CEffectSource> source);
    Memory::RefCntPtr<CExecutionContext> NewContext(SAbilityInstance* instance);
    Memory::RefCntPtr<CEffectSource> NewAbilitySource(CAbility* ability) const;
    CAbility* ActiveAbility() const;

    CActor* mActor;
    CAppliedEffectContainer* mAppliedEffects;
    std::string mAnimation;
    int mState = psIdle;
    SAbilityInstance* mActiveAbility = nullptr;
    int mActiveIndex = 0;
    float mTimer = 0.0f;
    Memory::RefCntPtr<CEffectSource> mCastSource;
    SAnimation* mReadyingAnim = nullptr;
    Memory::RefCntPtr<CFocusObject> mFocus;
    CAbility* mFocusedAbility = nullptr;
    float mFocusTime = 0.0f;
    std::vector<SAbilityInstance>* mInstances;
    std::vector<SAbilityData> mData;
    std::vector<std::string>* mAnimNames;
    int mDefaultAttack = 0;
    // The lists of an actor nobody has given lists to, such as a player's own.
    std::vector<SAbilityInstance> mOwnInstances;
    std::vector<std::string> mOwnAnimNames;
};
