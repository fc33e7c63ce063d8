/*
 * Resets a current aspect to its base, dropping earlier changes.
 */
#include "Logic/Stats/IStatsOwner.h"

#include "Logic/Stats/CStats.h"

void IStatsOwner::RecalculateModifier(CStats& stats, EAspect aspect)
{
    stats.SetCurrAspect(aspect, stats.GetBaseAspects()[aspect]);
}
