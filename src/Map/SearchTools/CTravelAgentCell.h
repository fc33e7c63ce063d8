// The cost model of a search over grid cells: a straight step costs the
// movement cost, a diagonal one twice that, and entering a cell its density.
#pragma once

#include "Map/SearchTools/CTravelAgent.h"

class CTravelAgentCell : public CTravelAgent
{
public:
    explicit CTravelAgentCell(int movementCost) : mMovementCost(movementCost) {}
    ~CTravelAgentCell() = default;

    int GetTravelCost(const CWaypoint* a, const CWaypoint* b) const override;
    int GetMovementCost() const override { return mMovementCost; }
    int GetVisitCost(const CWaypoint* node) const override;

private:
    int mMovementCost;
};
