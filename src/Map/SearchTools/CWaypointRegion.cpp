/*
 * Wraps a walk region as a search node; copies share the region.
 */
#include "Map/SearchTools/CWaypointRegion.h"

#include "Map/CWalkRegion.h"

CWaypointRegion::CWaypointRegion(CWalkRegion* region) : mRegion(region) {}

// The region ID is the node's identity, so IDs must differ within a grid.
CWaypoint::Hash CWaypointRegion::GetHash() const { return mRegion->GetRegionID(); }

std::vector<CWaypoint*> CWaypointRegion::GetNeighbours() const
{
    std::vector<CWaypoint*> neighbours;
    for (CWalkRegion* region : mRegion->GetNeighbours())
        neighbours.push_back(new CWaypointRegion(region));
    return neighbours;
}

CWaypoint* CWaypointRegion::Clone() const { return new CWaypointRegion(*this); }
