/*
 * Writes into mTarget the registered player nearest to the block's position, by distance alone;
 * for a flock that position is its centre.
 */
#include "Logic/AI/CGenericCombatScheme.h"

#include "Logic/AI/CActorAIData.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Utils/Assert.h"

#include <cmath>

namespace {

const float kNoCandidate = 1000.0f;

}  // namespace

void CGenericCombatScheme::Init(CAISchemeManager&) {}

void CGenericCombatScheme::UpdateAI(CActorAIData* ai, float)
{
    QM_ASSERT(ai != nullptr, "src/Logic/AI/CGenericCombatScheme");
    const sf::Vector2f position = ai->GetPosition();
    CPlayer* best = nullptr;
    float bestDistance = kNoCandidate;
    // The registered players in list order; on a tie the earlier one stays.
    for (CPlayer* player : CPlayerManager::GetSingleton()->GetPlayers()) {
        if (!player)
            continue;
        const sf::Vector2f offset = player->GetPosition() - position;
        const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        // The start value also sets the range: a player at exactly 1000 units or beyond is not
        // taken.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = player;
        }
    }
    // Null when nobody was near enough, which drops the old target.
    ai->mTarget = best;
}
