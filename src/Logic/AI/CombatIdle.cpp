/*
 * Spends the step on idle movement while its time lasts, then clears the movement scheme, so the
 * next call returns false at once.
 */
#include "Logic/AI/CombatIdle.h"

#include "Logic/AI/CAIScheme.h"
#include "Logic/AI/CActorAIData.h"

namespace CombatIdle {

bool Run(CActorAIData* ai, CAIScheme* idleMovement, float dt)
{
    // Two null pointers would match, hence the second test.
    if (ai->mMovementScheme != idleMovement || !idleMovement)
        return false;
    if (ai->mMovementSchemeTime <= 1.0f) {
        idleMovement->UpdateAI(ai, dt);
        return true;
    }
    ai->SetMovementScheme(nullptr);
    return false;
}

}  // namespace CombatIdle
