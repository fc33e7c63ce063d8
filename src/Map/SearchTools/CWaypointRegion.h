// A search node for one walk region of the walkability grid; its neighbours
// are the regions the region touches. The region belongs to the grid.
#pragma once

#include "Map/SearchTools/CWaypoint.h"

class CWalkRegion;

class CWaypointRegion : public CWaypoint
{
public:
    explicit CWaypointRegion(CWalkRegion* region);

    Hash GetHash() const override;
    std::vector<CWaypoint*> GetNeighbours() const override;
    CWaypoint* Clone() const override;

    CWalkRegion* mRegion;
};
