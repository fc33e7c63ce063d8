#include "Logic/AI/CBoidChaserScheme.h"

#include "Logic/AI/CAISchemeManager.h"
#include "Utils/Assert.h"

void CBoidChaserScheme::Init(CAISchemeManager& manager)
{
    mMeleeChaser = manager.GetScheme(L"melee-chaser");
    mIdleMovement = manager.GetScheme(L"idle-movement");
}

void CBoidChaserScheme::UpdateAI(CActorAIData* ai, float dt)
{
    QM_ASSERT(ai != nullptr, "src/Logic/AI/CBoidChaserScheme");
    mMeleeChaser->UpdateAI(ai, dt);
}
