/*
 * Captures the state in which an ability is used, so that later evaluation works on a snapshot and
 * not on the live aspects. Both Alloc() forms take an object from the pool and run Init(), which
 * copies the aspects of the physical and then writes the level over them. StillValidFor() compares
 * that snapshot with the current state to tell whether the context can still serve.
 */
#include "Logic/Effects/CExecutionContext.h"

#include "Logic/Abilities/CPinnedAbilityBatch.h"
#include "Logic/Abilities/IAbilityLevelBonusHolder.h"
#include "Logic/Abilities/SAbilityInstance.h"
#include "Logic/CActor.h"
#include "Logic/Stats/CStats.h"

int CExecutionContext::InstancesCount = 0;
Memory::CPool<CExecutionContext, 1024> CExecutionContext::xcPool;

CExecutionContext::CExecutionContext() : mPower(0)
{
    mAspects.mChanges = 0;
    for (float& value : mAspects.mValues)
        value = 0;
    ++InstancesCount;
}

CExecutionContext::~CExecutionContext() { --InstancesCount; }

CExecutionContext* CExecutionContext::Alloc(CActor* caster, CPhysical* physical, SAbilityInstance* instance,
                                            CPinnedAbilityBatch* batch)
{
    CExecutionContext* context = xcPool.Alloc();
    context->Init(caster, physical, instance, batch);
    return context;
}

CExecutionContext* CExecutionContext::Alloc(CActor* caster, CPhysical* physical, int level,
                                            CPinnedAbilityBatch* batch)
{
    // The null instance selects the other overload and makes Init() return before touching the
    // level or the caster's bonus. The level is written afterwards because Init() may replace the
    // whole aspect batch.
    CExecutionContext* context = Alloc(caster, physical, nullptr, batch);
    context->mAspects.Set(aLevel, static_cast<float>(level));
    return context;
}

void CExecutionContext::Init(CActor* caster, CPhysical* physical, SAbilityInstance* instance,
                             CPinnedAbilityBatch* batch)
{
    mPhysical = physical;
    mPinnedBatch = batch;
    mCaster = caster;
    // Without a physical or its stats, the aspects stay as they stand.
    if (physical && physical->GetStats())
        mAspects = physical->GetStats()->GetCurrAspects();
    mPower = 0;
    if (!instance)
        return;
    int bonus = 0;
    // The bonus is used up here: reading it also resets it to 0, so it raises one context only. A
    // null caster fails the cast and gives no bonus.
    if (auto* holder = dynamic_cast<IAbilityLevelBonusHolder*>(GetCaster())) {
        bonus = holder->GetNextAbilityLevelBonus();
        holder->SetNextAbilityLevelBonus(0);
    }
    // Level 3 with a bonus of 2 is stored as 5, which StillValidFor() then finds different from
    // the instance's own 3.
    mAspects.Set(aLevel, static_cast<float>(instance->mLevel + bonus));
}

// Requires a non-null instance; the physical may be null.
bool CExecutionContext::StillValidFor(CPhysical* physical, SAbilityInstance* instance) const
{
    const int counter = physical && physical->GetStats() ? physical->GetStats()->GetCurrAspects().mChanges : -1;
    if (counter > mAspects.mChanges)
        return false;
    return static_cast<float>(instance->mLevel) == mAspects[aLevel];
}

CActor* CExecutionContext::GetCaster() const
{
    // Only actors are ever stored as the caster.
    return static_cast<CActor*>(static_cast<CPhysical*>(mCaster));
}
