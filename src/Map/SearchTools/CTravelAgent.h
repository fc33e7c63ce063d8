// The cost model of a path search: what a step between two nodes costs, what
// entering a node costs, and the cost of one plain move. Owned by whoever runs
// the search; the search only borrows it.
#pragma once

class CWaypoint;

class CTravelAgent
{
public:
    virtual int GetTravelCost(const CWaypoint* a, const CWaypoint* b) const = 0;
    virtual int GetMovementCost() const = 0;
    virtual int GetVisitCost(const CWaypoint* node) const = 0;

protected:
    ~CTravelAgent() = default;
};
