/*
 * Takes an actor's abilities from request to effect. PerformAbility checks, pays and starts a
 * cast; Update counts it down, performs the ability when the cast part is over and waits out the
 * delay, while cooldowns run beside it. Instances, animation names and mData are parallel lists
 * sharing one index; mTimer, mState, mActiveAbility and mCastSource describe the one use in
 * progress. A channelled ability also holds a focus token, which costs mana until it is broken.
 * Passive abilities are applied when added.
 */
#include "Logic/Abilities/CAbilityPerformer.h"

#include "Logic/Abilities/CAbility.h"
#include "Logic/CActor.h"
#include "Logic/Effects/CAppliedEffectContainer.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Stats/CStats.h"
#include "Utils/Assert.h"
#include "Utils/CRand.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

CAbilityPerformer::CAbilityPerformer(CActor* actor)
    : mActor(actor),
      mAppliedEffects(actor ? actor->GetAppliedEffectContainer() : nullptr),
      mInstances(&mOwnInstances),
      mAnimNames(&mOwnAnimNames)
{
}

CAbilityPerformer::~CAbilityPerformer()
{
    // The focus token is let go without ending what holds it.
    mFocus = Memory::RefCntPtr<CFocusObject>();
    mCastSource = Memory::RefCntPtr<CEffectSource>();
    mData.clear();
}

// The lists are borrowed, not copied, so they must outlive their use here; null returns to the own
// ones. mData is sized after the switch to match the new list, and mActiveAbility is dropped
// because it pointed into the old one.
void CAbilityPerformer::SetLists(std::vector<SAbilityInstance>* instances, std::vector<std::string>* animNames)
{
    mInstances = instances ? instances : &mOwnInstances;
    mAnimNames = animNames ? animNames : &mOwnAnimNames;
    mData.assign(mInstances->size(), SAbilityData());
    mActiveAbility = nullptr;
}

int CAbilityPerformer::AddAbility(const SAbilityInstance& instance, const std::string& animation,
                                  unsigned long invPos)
{
    if (!instance.mAbility)
        return -1;
    // Stored first, because the context is given the address of the element in the list, not of
    // the caller's instance.
    mInstances->push_back(instance);
    SAbilityData data;
    data.mContext = NewContext(&mInstances->back());
    data.mSource = NewAbilitySource(instance.mAbility);
    data.mInvPos = invPos;
    mData.push_back(data);
    mAnimNames->push_back(animation);
    if (instance.mAbility->mClass == CAbility::acPassive)
        ApplyPassive(mData.back(), mInstances->back());
    // push_back may have moved the elements, so the pointer is taken again from the unchanged
    // index.
    if (mActiveAbility)
        mActiveAbility = &(*mInstances)[mActiveIndex];
    return static_cast<int>(mInstances->size()) - 1;
}

int CAbilityPerformer::FindAbilityIndex(const CAbility* ability) const
{
    for (size_t i = 0; i < mInstances->size(); ++i)
        if ((*mInstances)[i].mAbility == ability)
            return static_cast<int>(i);
    return -1;
}

// Searched from the end, so the latest of several entries with one invPos wins.
int CAbilityPerformer::FindAbilityIndexByInvPos(unsigned long invPos) const
{
    for (size_t i = mData.size(); i-- > 0;)
        if (mData[i].mInvPos == invPos)
            return static_cast<int>(i);
    return -1;
}

CAbility* CAbilityPerformer::GetAbility(int index) const
{
    if (index < 0 || index >= static_cast<int>(mInstances->size()))
        return nullptr;
    return (*mInstances)[index].mAbility;
}

// Hands out the stored context while it still fits actor and instance. While a level increase is
// pending, each call makes a new one; an index outside the list gets one without an instance,
// which is not stored.
Memory::RefCntPtr<CExecutionContext> CAbilityPerformer::GetContext(int index)
{
    if (index < 0 || index >= static_cast<int>(mData.size()))
        return NewContext(nullptr);
    SAbilityData& data = mData[index];
    SAbilityInstance& instance = (*mInstances)[index];
    const bool levelPending = mActor && mActor->GetNextAbilityLevelIncrease() != 0;
    if (data.mContext && data.mContext->StillValidFor(mActor, &instance) && !levelPending)
        return data.mContext;
    data.mContext = NewContext(&instance);
    return data.mContext;
}

// The cooldown is tested before the other overload runs, so asking for a cooling ability does not
// break a focus.
int CAbilityPerformer::PerformAbility(int index, float elapsed)
{
    if (!GetAbility(index))
        return prNoAbility;
    SAbilityData& data = mData[index];
    if (data.mCooldownTimer > 0.0f)
        return prCoolingDown;
    const int result = PerformAbility((*mInstances)[index], false, index, elapsed);
    if (result != prStarted)
        return result;
    // Both values were stored by the call above. A cooldown of 5 and a delay of 1 give a timer of
    // 6; cast time is not added.
    data.mCooldownTimer = data.mCooldown + data.mDelay;
    mAnimation = index < static_cast<int>(mAnimNames->size()) ? (*mAnimNames)[index] : std::string();
    return prStarted;
}

// The order matters: a running focus is broken even if the use is then refused, and the active
// index and new focus are set once the cost is paid. With index -1 there is no mData entry to
// fill.
int CAbilityPerformer::PerformAbility(SAbilityInstance& instance, bool skipCost, int index, float elapsed)
{
    BreakFocus();
    CAbility* ability = instance.mAbility;
    if (!ability)
        return prNoAbility;
    if (mTimer > 0.0f)
        return prBusy;
    Memory::RefCntPtr<CExecutionContext> context = GetContext(index);
    // Power goes into the context first, so the formulas evaluated next can use it.
    context->mPower = ability->mPower.Evaluate(context);
    const float manaCost = ability->mManaCost.Evaluate(context);
    const float castTime = ability->mCastTime.Evaluate(context);
    const float delay = ability->mDelay.Evaluate(context);
    const float cooldown = ability->mCooldown.Evaluate(context);
    // A free ability skips payment and so works for an actor without stats.
    if (!skipCost && manaCost != 0.0f) {
        const int paid = PayCost(ability, manaCost);
        if (paid != prStarted)
            return paid;
    }
    mActiveIndex = index;
    if (ability->mIsFocus) {
        mFocus = Memory::RefCntPtr<CFocusObject>(CFocusObject::Alloc());
        mFocusedAbility = ability;
        mFocusTime = ability->mFocusMaxDuration.Evaluate(context);
    }
    if (index >= 0) {
        SAbilityData& data = mData[index];
        data.mManaCost = manaCost;
        data.mCastTime = castTime;
        data.mDelay = delay;
        data.mCooldown = cooldown;
    }
    // elapsed is time already used up. Cast 0.5, delay 0.3 and elapsed 0.1 leave 0.7 and start a
    // cast; elapsed 0.6 is past the cast, so the effect comes at once and 0.2 of delay remains.
    mTimer = castTime + delay - elapsed;
    // Nothing to wait for: an ability without cast time and delay acts now.
    if (elapsed > castTime || castTime + delay == 0.0f)
        TakeEffectAtOnce(instance, context);
    else
        StartCasting(instance, context);
    return prStarted;
}

// prStarted here means paid. While the health cast count is not zero, the cost is taken from
// health instead of mana.
int CAbilityPerformer::PayCost(CAbility* ability, float cost)
{
    CStats* stats = mActor ? mActor->GetStats() : nullptr;
    if (!stats) {
        fprintf(stderr, "WARNING while performing ability %ls: tried to drain mana on object not having any. aborting\n",
                ability->mName.c_str());
        return prNoMana;
    }
    if (mActor->GetHealthCastCount() != 0)
        return stats->TryDrainHealth(cost) ? prStarted : prNoHealth;
    if (stats->TryDrainMana(cost))
        return prStarted;
    // With a maximum of 50 and a cost of 80, mana 49 is refused, while 50 passes and SetMana is
    // given -30.
    const float maxMana = stats->GetCurrAspects()[aMaxMana];
    if (stats->GetMana() < maxMana)
        return prNoMana;
    // Full mana always affords an ability, however dear.
    stats->SetMana(maxMana - cost);
    return prStarted;
}

void CAbilityPerformer::TakeEffectAtOnce(SAbilityInstance& instance, Memory::RefCntPtr<CExecutionContext> context)
{
    instance.mAbility->Perform(mActor, context, mFocus);
    mActiveAbility = &instance;
    if (mTimer == 0.0f) {
        // A timer of exactly 0 means nothing runs: nothing is left to wait out.
        mState = psIdle;
        mTimer = 0.0f;
        return;
    }
    mState = psDelaying;
    StartDelayEffect(instance.mAbility);
}

// Nothing is performed yet; Update does that when the cast part has run down. The cast effect is
// applied without end, and mCastSource is kept to remove it by.
void CAbilityPerformer::StartCasting(SAbilityInstance& instance, Memory::RefCntPtr<CExecutionContext> context)
{
    mActiveAbility = &instance;
    mState = psCasting;
    CAbility* ability = instance.mAbility;
    if (!ability->mCastTimeEffect)
        return;
    mCastSource = Memory::RefCntPtr<CEffectSource>(new CEffectSource());
    mCastSource->mPrimary.SetAbility(CEffectSource::skCastingAbility, ability);
    ApplyForGood(ability->mCastTimeEffect.get(), mCastSource, context);
}

// Reuses mCastSource, so the cast effect must be removed before this is called.
void CAbilityPerformer::StartDelayEffect(CAbility* ability)
{
    if (!ability->mDelayEffect)
        return;
    mCastSource = Memory::RefCntPtr<CEffectSource>(new CEffectSource());
    mCastSource->mPrimary.SetAbility(CEffectSource::skDelayingAbility, ability);
    ApplyForGood(ability->mDelayEffect.get(), mCastSource, Memory::RefCntPtr<CExecutionContext>());
}

void CAbilityPerformer::Update(float dt)
{
    if (mFocus)
        UpdateFocus(dt);
    if (mTimer != 0.0f) {
        // The timer holds cast plus delay, so the cast is over once less than the delay remains:
        // 0.5 and 0.3 start it at 0.8, and at 0.25 the delay begins. A frame that takes it below 0
        // while casting performs the ability in FinishTimer, with no delay phase.
        mTimer -= dt;
        if (mTimer < 0.0f)
            FinishTimer();
        else if (mState == psCasting && mActiveIndex >= 0 && mActiveIndex < static_cast<int>(mData.size()) &&
                 mData[mActiveIndex].mDelay > mTimer)
            BeginDelay();
    }
    for (SAbilityData& data : mData) {
        // Held at exactly 0, which is what GetAvailableAbilities compares with.
        data.mCooldownTimer -= dt;
        if (data.mCooldownTimer < 0.0f)
            data.mCooldownTimer = 0.0f;
    }
}

// The cost is per second, so 10 at a dt of 0.02 drains 0.2. An actor without stats pays nothing
// and is held by the time limit alone.
void CAbilityPerformer::UpdateFocus(float dt)
{
    QM_ASSERT(mFocusedAbility, __FILE__);
    if (mActor && mActor->GetStats()) {
        const float cost = mFocusedAbility->mFocusManaCost.Evaluate(GetContext(mActiveIndex)) * dt;
        if (!mActor->GetStats()->TryDrainMana(cost)) {
            BreakFocus();
            return;
        }
    }
    mFocusTime -= dt;
    if (mFocusTime < 0.0f)
        BreakFocus();
}

void CAbilityPerformer::FinishTimer()
{
    // Must come before the state turns idle, since EndCastEffect picks the effect by mState.
    if (mState == psCasting)
        FinishCast();
    else if (mState == psDelaying)
        EndCastEffect();
    mState = psIdle;
    mTimer = 0.0f;
}

// Reached when no delay phase came in between; otherwise BeginDelay has performed the ability
// already. A stale context is rebuilt with the caster that the stored source names, and a use
// without an mData entry performs with an empty context.
void CAbilityPerformer::FinishCast()
{
    CAbility* ability = ActiveAbility();
    if (!ability) {
        mActiveAbility = nullptr;
        return;
    }
    Memory::RefCntPtr<CExecutionContext> context;
    if (mActiveIndex >= 0 && mActiveIndex < static_cast<int>(mData.size())) {
        SAbilityData& data = mData[mActiveIndex];
        if (!data.mContext || !data.mContext->StillValidFor(mActor, mActiveAbility)) {
            CActor* caster = data.mSource ? data.mSource->DeterminePhysicalSource() : nullptr;
            data.mContext = Memory::RefCntPtr<CExecutionContext>(CExecutionContext::Alloc(
                caster, mActor, mActiveAbility, mActor ? mActor->GetPinnedAbilityBatch() : nullptr));
        }
        context = data.mContext;
    }
    ability->Perform(mActor, context, mFocus);
    if (ability->mCastTimeEffect)
        EndCastEffect();
    // Cleared last, as EndCastEffect still needs it to find the ability.
    mActiveAbility = nullptr;
}

void CAbilityPerformer::BeginDelay()
{
    CAbility* ability = ActiveAbility();
    if (!ability)
        return;
    // Comes before StartDelayEffect, which may replace mCastSource; the cast effect could then no
    // longer be removed by it.
    if (ability->mCastTimeEffect && mAppliedEffects)
        RemoveBySource(mCastSource);
    StartDelayEffect(ability);
    mState = psDelaying;
    // A focus that ran out during the cast takes nothing with it.
    if (ability->mIsFocus && mFocusTime <= 0.0f)
        return;
    Memory::RefCntPtr<CExecutionContext> context;
    if (mActiveIndex >= 0 && mActiveIndex < static_cast<int>(mData.size()))
        context = mData[mActiveIndex].mContext;
    ability->Perform(mActor, context, mFocus);
}

// One mCastSource serves both phases, so the state tells whether the cast or the delay effect is
// to end.
void CAbilityPerformer::EndCastEffect()
{
    CAbility* ability = ActiveAbility();
    const bool hasEffect = ability && (mState == psCasting ? ability->mCastTimeEffect : ability->mDelayEffect);
    if (!hasEffect)
        return;
    RemoveBySource(mCastSource);
    mCastSource = Memory::RefCntPtr<CEffectSource>();
}

bool CAbilityPerformer::BreakFocus()
{
    if (!mFocus)
        return false;
    // Invalidated before it is let go, so that other holders of the token can tell the focus is
    // over. A running cast and its timer are not touched.
    mFocus->Invalidate();
    mFocus = Memory::RefCntPtr<CFocusObject>();
    mFocusedAbility = nullptr;
    mFocusTime = 0.0f;
    fprintf(stderr, "Focus broken!\n");
    return true;
}

void CAbilityPerformer::SetReadyingAnim(SAnimation* animation)
{
    // A cast or delay in progress wins over readying, whose state would otherwise hide it from
    // Update and FinishTimer.
    if (mState == psCasting || mState == psDelaying)
        return;
    mState = animation ? psReadying : psIdle;
    mReadyingAnim = animation;
}

// Gives the values evaluated when the use began, not fresh ones; on false the three outputs stay
// untouched.
bool CAbilityPerformer::GetActiveAbilityComputedValues(float& cooldown, float& delay, float& castTime) const
{
    if (!mActiveAbility || mActiveIndex < 0 || mActiveIndex >= static_cast<int>(mData.size()))
        return false;
    const SAbilityData& data = mData[mActiveIndex];
    cooldown = data.mCooldown;
    delay = data.mDelay;
    castTime = data.mCastTime;
    return true;
}

void CAbilityPerformer::GetAvailableAbilities(std::vector<int>& indices) const
{
    for (size_t i = 0; i < mData.size(); ++i)
        if (mData[i].mCooldownTimer == 0.0f)
            indices.push_back(static_cast<int>(i));
}

// The new level is also written into the stored context. For a passive ability with an effect, the
// old bonus is then removed and applied again with that context.
void CAbilityPerformer::AdvanceAbilityLevel(int index)
{
    if (!GetAbility(index))
        return;
    SAbilityInstance& instance = (*mInstances)[index];
    SAbilityData& data = mData[index];
    ++instance.mLevel;
    if (data.mContext)
        data.mContext->mAspects.Set(aLevel, static_cast<float>(instance.mLevel));
    if (instance.mAbility->mClass != CAbility::acPassive || !instance.mAbility->mEffect || !mActor)
        return;
    CStats* stats = mActor->GetStats();
    // Read before the bonus comes off, because its removal may change them.
    const float hp = stats->GetHP(), maxHP = stats->GetCurrAspects()[aMaxHP];
    const float mana = stats->GetMana(), maxMana = stats->GetCurrAspects()[aMaxMana];
    RemoveBySource(data.mSource);
    ApplyPassive(data, instance);
    // What the bonus added to the maxima is added to health and mana too.
    const float newMaxHP = stats->GetCurrAspects()[aMaxHP];
    // Health 40 of 100 with a new maximum of 120 becomes 120 - 100 + 40 = 60; a maximum that does
    // not grow leaves it alone.
    if (newMaxHP > maxHP)
        stats->SetHP(newMaxHP - maxHP + hp);
    const float newMaxMana = stats->GetCurrAspects()[aMaxMana];
    if (newMaxMana > maxMana)
        stats->SetMana(newMaxMana - maxMana + mana);
}

// Draws among melee, bullet and self abilities; with no candidate, mDefaultAttack keeps its value.
void CAbilityPerformer::RandomizeDefaultAttack()
{
    std::vector<int> candidates;
    for (size_t i = 0; i < mInstances->size(); ++i) {
        const CAbility* ability = (*mInstances)[i].mAbility;
        const int kind = ability ? ability->mClass : CAbility::acNone;
        if (kind == CAbility::acMelee || kind == CAbility::acBullet || kind == CAbility::acSelf)
            candidates.push_back(static_cast<int>(i));
    }
    if (candidates.empty())
        return;
    CRand::GetSingleton();
    mDefaultAttack = candidates[static_cast<unsigned>(rand()) % candidates.size()];
    std::string name;
    for (wchar_t c : (*mInstances)[mDefaultAttack].mAbility->mName)
        name += static_cast<char>(c);
    fprintf(stderr, "Ability set to %s\n", name.c_str());
}

void CAbilityPerformer::ApplyPassive(SAbilityData& data, SAbilityInstance& instance)
{
    // A passive ability without effect was reported when it loaded.
    if (!instance.mAbility->mEffect)
        return;
    // Applied under data.mSource, by which AdvanceAbilityLevel later removes it.
    ApplyForGood(instance.mAbility->mEffect.get(), data.mSource, data.mContext);
}

// The duration is infinite, so the effect has no end of its own and the caller must keep the
// source for RemoveBySource.
void CAbilityPerformer::ApplyForGood(CEffectHandle* effect, Memory::RefCntPtr<CEffectSource> source,
                                     Memory::RefCntPtr<CExecutionContext> context)
{
    if (!effect || !mActor)
        return;
    CEffectManager::GetSingleton()->Apply(mActor, effect->GetOffset(), std::numeric_limits<float>::infinity(),
                                          source, context, Memory::RefCntPtr<CFocusObject>());
}

void CAbilityPerformer::RemoveBySource(Memory::RefCntPtr<CEffectSource> source)
{
    if (mAppliedEffects && source)
        mAppliedEffects->RemoveEffects(source);
}

Memory::RefCntPtr<CExecutionContext> CAbilityPerformer::NewContext(SAbilityInstance* instance)
{
    return Memory::RefCntPtr<CExecutionContext>(
        CExecutionContext::Alloc(mActor, mActor, instance, mActor ? mActor->GetPinnedAbilityBatch() : nullptr));
}

Memory::RefCntPtr<CEffectSource> CAbilityPerformer::NewAbilitySource(CAbility* ability) const
{
    return Memory::RefCntPtr<CEffectSource>((new CEffectSource(ability))->SetSecondary(mActor));
}

CAbility* CAbilityPerformer::ActiveAbility() const { return mActiveAbility ? mActiveAbility->mAbility : nullptr; }
