/*
 * Prices cell searches; the step cost also serves as the estimate to the goal, and since a
 * diagonal counts as two straight moves the estimate never exceeds the steps left.
 */
#include "Map/SearchTools/CTravelAgentCell.h"

#include "Map/CCollisionMap.h"
#include "Map/SearchTools/CWaypointCell.h"
#include "Utils/Assert.h"

#include <cstdlib>

namespace {
const char* const kPath = "src/Map/SearchTools/CTravelAgentCell";
}

int CTravelAgentCell::GetTravelCost(const CWaypoint* a, const CWaypoint* b) const
{
    const auto* cellA = dynamic_cast<const CWaypointCell*>(a);
    const auto* cellB = dynamic_cast<const CWaypointCell*>(b);
    QM_ASSERT(cellA != __null && cellB != __null, kPath);
    // From (2, 3) to (5, 7) at 50 a move: (4 + 3) * 50 = 350.
    return (std::abs(cellA->mCell.y - cellB->mCell.y) + std::abs(cellA->mCell.x - cellB->mCell.x)) * mMovementCost;
}

int CTravelAgentCell::GetVisitCost(const CWaypoint* node) const
{
    const auto* cell = dynamic_cast<const CWaypointCell*>(node);
    QM_ASSERT(cell != __null, kPath);
    return cell->GetGrid()->GetDensityByCell(cell->mCell);
}
