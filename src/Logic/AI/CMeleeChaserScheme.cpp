/*
 * Runs other schemes in turn on the same data block: idling may take the whole step, otherwise one
 * scheme picks mTarget and another walks accordingly.
 */
#include "Logic/AI/CMeleeChaserScheme.h"

#include "Logic/AI/CAISchemeManager.h"
#include "Logic/AI/CActorAI.h"
#include "Logic/AI/CActorAIData.h"
#include "Logic/AI/CombatIdle.h"
#include "Utils/Assert.h"

void CMeleeChaserScheme::Init(CAISchemeManager& manager)
{
    // UpdateAI uses these without a null test, so the names must be known to the manager by now.
    mGenericCombat = manager.GetScheme(L"generic-combat");
    mIdleMovement = manager.GetScheme(L"idle-movement");
    mQuickChaser = manager.GetScheme(L"quickchaser");
}

void CMeleeChaserScheme::RegisterAI(Memory::CSafePtr<CActorAI> ai)
{
    for (CAIScheme* part : {mGenericCombat, mIdleMovement, mQuickChaser})
        if (part)
            part->RegisterAI(ai);
}

void CMeleeChaserScheme::UnregisterAI(Memory::CSafePtr<CActorAI> ai)
{
    for (CAIScheme* part : {mGenericCombat, mIdleMovement, mQuickChaser})
        if (part)
            part->UnregisterAI(ai);
}

void CMeleeChaserScheme::UpdateAI(CActorAIData* ai, float dt)
{
    QM_ASSERT(ai != nullptr, "src/Logic/AI/CMeleeChaserScheme");
    if (CombatIdle::Run(ai, mIdleMovement, dt))
        return;
    // The target has to be chosen first, as the movement depends on whether there is one.
    mGenericCombat->UpdateAI(ai, dt);
    CAIScheme* movement = ai->mTarget ? mQuickChaser : mIdleMovement;
    // Called at each step; the actor is stopped only when it changes between chasing and idling.
    ai->SetMovementScheme(movement);
    movement->UpdateAI(ai, dt);
}
