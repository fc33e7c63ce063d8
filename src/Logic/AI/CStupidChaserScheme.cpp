/*
 * Each update aims MoveTo at the target's current position, so a moving target is followed;
 * without a target nothing is ordered.
 */
#include "Logic/AI/CStupidChaserScheme.h"

#include "Logic/AI/CActorAIData.h"
#include "Logic/CActor.h"
#include "Utils/Assert.h"

void CStupidChaserScheme::Init(CAISchemeManager&) {}

void CStupidChaserScheme::UpdateAI(CActorAIData* ai, float)
{
    QM_ASSERT(ai != nullptr, "src/Logic/AI/CStupidChaserScheme");
    if (CActor* target = ai->mTarget)
        ai->MoveTo(target->GetPosition(), target->GetCircleRadius());
}
