/*
 * Passes the step on to one of two other schemes, chosen anew at each call.
 */
#include "Logic/AI/CIdleMovementScheme.h"

#include "Logic/AI/CAISchemeManager.h"
#include "Logic/AI/CActorAIData.h"
#include "Logic/CActor.h"
#include "Utils/Assert.h"

void CIdleMovementScheme::Init(CAISchemeManager& manager)
{
    mLairGuardian = manager.GetScheme(L"lair-guardian");
    mWanderer = manager.GetScheme(L"wanderer");
}

void CIdleMovementScheme::UpdateAI(CActorAIData* ai, float dt)
{
    QM_ASSERT(ai != nullptr, "src/Logic/AI/CIdleMovementScheme");
    CActor* actor = ai->GetActor();
    // A flock's block has no actor and so gets the wanderer.
    CAIScheme* scheme = actor && actor->GetLair() ? mLairGuardian : mWanderer;
    if (scheme)
        scheme->UpdateAI(ai, dt);
}
