/*
 * Prices region searches with the same centre distance for a step and for the estimate to the
 * goal.
 */
#include "Map/SearchTools/CTravelAgentRegion.h"

#include "Map/CWalkRegion.h"
#include "Map/SearchTools/CWaypointRegion.h"
#include "Utils/Assert.h"

#include <cstdlib>

int CTravelAgentRegion::GetTravelCost(const CWaypoint* a, const CWaypoint* b) const
{
    const auto* regionA = dynamic_cast<const CWaypointRegion*>(a);
    const auto* regionB = dynamic_cast<const CWaypointRegion*>(b);
    QM_ASSERT(regionA != __null && regionB != __null, "src/Map/SearchTools/CTravelAgentRegion");
    const sf::Vector2i centreA = regionA->mRegion->GetCenter();
    const sf::Vector2i centreB = regionB->mRegion->GetCenter();
    // Centres (10, 4) and (13, 9) give 5 + 3 = 8, whatever the sizes of the regions.
    return std::abs(centreA.y - centreB.y) + std::abs(centreA.x - centreB.x);
}
