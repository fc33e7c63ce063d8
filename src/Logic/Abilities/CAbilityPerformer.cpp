#include "Logic/Abilities/CAbilityPerformer.h"

bool CAbilityPerformer::GetActiveAbilityComputedValues(float& cooldown, float& delay, float& castTime) const
{
    if (!mHasActive)
        return false;
    cooldown = mCooldown;
    delay = mDelay;
    castTime = mCastTime;
    return true;
}

void CAbilityPerformer::SetActiveAbilityValues(float cooldown, float delay, float castTime)
{
    mHasActive = true;
    mCooldown = cooldown;
    mDelay = delay;
    mCastTime = castTime;
}
