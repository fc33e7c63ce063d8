// The cost model of a search over walk regions: the distance between the
// regions' centres in cells, and 1 for entering a region.
#pragma once

#include "Map/SearchTools/CTravelAgent.h"

class CTravelAgentRegion : public CTravelAgent
{
public:
    ~CTravelAgentRegion() = default;

    int GetTravelCost(const CWaypoint* a, const CWaypoint* b) const override;
    int GetMovementCost() const override { return 1; }
    int GetVisitCost(const CWaypoint*) const override { return 1; }
};
