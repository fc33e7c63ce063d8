/*
 * Each update turns the actor towards where the target stands now and orders no movement; without
 * a target it does nothing.
 */
#include "Logic/AI/CTurningScheme.h"

#include "Logic/AI/CActorAIData.h"
#include "Logic/CActor.h"
#include "Utils/Assert.h"

void CTurningScheme::Init(CAISchemeManager&) {}

void CTurningScheme::UpdateAI(CActorAIData* ai, float)
{
    QM_ASSERT(ai != nullptr, "src/Logic/AI/CTurningScheme");
    if (CActor* target = ai->mTarget)
        ai->LookTowards(target->GetPosition());
}
