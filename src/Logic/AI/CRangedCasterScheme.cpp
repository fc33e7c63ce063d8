/*
 * Chooses the movement by the distance to the target: beyond 7 units it idles, from 3 to 7 it
 * chases, and below 3 it stands and turns. The target is picked anew in each step that CombatIdle
 * does not take. How long the turning has lasted is kept in the data block, not here, since the
 * scheme object is shared.
 */
#include "Logic/AI/CRangedCasterScheme.h"

#include "Logic/AI/CAISchemeManager.h"
#include "Logic/AI/CActorAIData.h"
#include "Logic/AI/CombatIdle.h"
#include "Logic/CActor.h"
#include "Utils/Assert.h"

#include <cmath>

namespace {

const float kNear = 3.0f;
const float kFar = 7.0f;
const float kMostFacing = 7.0f;

}  // namespace

void CRangedCasterScheme::Init(CAISchemeManager& manager)
{
    mGenericCombat = manager.GetScheme(L"generic-combat");
    mIdleMovement = manager.GetScheme(L"idle-movement");
    mQuickChaser = manager.GetScheme(L"quickchaser");
    mTurning = manager.GetScheme(L"turning-only");
}

void CRangedCasterScheme::UpdateAI(CActorAIData* ai, float dt)
{
    QM_ASSERT(ai != nullptr, "src/Logic/AI/CRangedCasterScheme");
    if (CombatIdle::Run(ai, mIdleMovement, dt))
        return;
    mGenericCombat->UpdateAI(ai, dt);
    CActor* target = ai->mTarget;
    // Starts at 8, beyond kFar, so that a missing target or actor leads to idling.
    float d = kFar + 1.0f;
    if (target && ai->GetActor()) {
        const sf::Vector2f offset = target->GetPosition() - ai->GetPosition();
        d = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    }
    CAIScheme* next = mQuickChaser;
    if (d > kFar) {
        next = mIdleMovement;
        ai->SetMovementScheme(next);
    } else if (d < kNear) {
        next = mTurning;
        // Set on the change only, since setting it again would restart mMovementSchemeTime and the
        // limit of 7 would not be reached.
        if (ai->mMovementScheme != mTurning)
            ai->SetMovementScheme(mTurning);
        else if (ai->mMovementSchemeTime > kMostFacing) {
            // This also records idling as the scheme, so a later step that is still near begins to
            // turn again with the clock at 0.
            next = mIdleMovement;
            ai->SetMovementScheme(next);
        }
    } else if (ai->mMovementScheme != mQuickChaser) {
        ai->SetMovementScheme(mQuickChaser);
    }
    next->UpdateAI(ai, dt);
}
