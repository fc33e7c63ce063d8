/*
 * Keeps no state of its own: mState and mMoveTime in the actor's data block decide whether the
 * present walk goes on or a new point is drawn.
 */
#include "Logic/AI/CWandererScheme.h"

#include "Logic/AI/CActorAIData.h"
#include "Logic/CActor.h"
#include "Map/CMap.h"
#include "Map/CMapManager.h"
#include "Utils/Assert.h"

#include <cstdlib>

namespace {

float WanderDraw() { return static_cast<float>(rand()) / 2147483648.0f; }

}  // namespace

void CWandererScheme::Init(CAISchemeManager&) {}

void CWandererScheme::UpdateAI(CActorAIData* ai, float)
{
    QM_ASSERT(ai != nullptr, "src/Logic/AI/CWandererScheme");
    if (ai->mMoveTime <= 2.0f && ai->mState == CActorAIData::sMoving)
        return;
    Map::CMap* map = Map::CMapManager::GetSingleton()->GetCurrentMap();
    CActor* actor = ai->GetActor();
    if (!map || !actor)
        return;
    const float r = actor->GetCircleRadius();
    const sf::Vector2i size = map->GetSize();
    // Keeps the whole collision circle on the map: with size 20 and r = 1 a draw of 0 gives 1, and
    // 0.5 gives 0.5 * 18 + 1 = 10.
    const float y = WanderDraw() * (static_cast<float>(size.y) - 2.0f * r) + r;
    const float x = WanderDraw() * (static_cast<float>(size.x) - 2.0f * r) + r;
    ai->MoveTo(sf::Vector2f(x, y), 0.0f);
}
