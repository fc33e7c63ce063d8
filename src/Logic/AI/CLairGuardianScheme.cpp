/*
 * Gives an actor with a lair a new random point around it once the last walk has ended or taken
 * too long.
 */
#include "Logic/AI/CLairGuardianScheme.h"

#include "Logic/AI/CActorAIData.h"
#include "Logic/CActor.h"
#include "Logic/CLair.h"
#include "Utils/Assert.h"

#include <cstdlib>

namespace {

// The divisor is 2 to the 31st, so how near a draw comes to 1 depends on RAND_MAX.
float GuardDraw() { return static_cast<float>(rand()) / 2147483648.0f; }

}  // namespace

void CLairGuardianScheme::Init(CAISchemeManager&) {}

void CLairGuardianScheme::UpdateAI(CActorAIData* ai, float)
{
    QM_ASSERT(ai != nullptr, "src/Logic/AI/CLairGuardianScheme");
    CActor* actor = ai->GetActor();
    if (!actor || !actor->GetLair())
        return;
    // A walk may go on until mMoveTime passes 2; then a new point replaces the one not reached.
    if (ai->mMoveTime <= 2.0f && ai->mState == CActorAIData::sMoving)
        return;
    const sf::Vector2f lair = actor->GetLair()->GetPosition();
    // A draw of 0.75 gives 0.75 * 6 - 3 = 1.5 units above the lair's y.
    const float y = lair.y + GuardDraw() * 6.0f - 3.0f;
    const float x = lair.x + GuardDraw() * 6.0f - 3.0f;
    ai->MoveTo(sf::Vector2f(x, y), 0.0f);
}
