// One A* search between two nodes under a cost model. The search owns every
// node it makes, so the chain it answers stays readable for as long as the
// search object lives; make one per search.
#pragma once

#include "Map/SearchTools/CWaypoint.h"
#include "Map/SearchTools/CWaypointPriorityQueue.h"

#include <map>
#include <memory>
#include <vector>

class CTravelAgent;

class CAStarSearch
{
public:
    CAStarSearch();
    ~CAStarSearch();
    CAStarSearch(const CAStarSearch&) = delete;
    CAStarSearch& operator=(const CAStarSearch&) = delete;

    // The goal node reached, whose parent chain leads back to the start, or
    // null when the goal cannot be reached.
    const CWaypoint* FindPath(const CWaypoint& start, const CWaypoint& goal, const CTravelAgent& agent);

private:
    void RelaxNeighbours(CWaypoint* node);
    void Relax(CWaypoint* from, const CWaypoint& neighbour);

    const CWaypoint* mGoal;
    const CTravelAgent* mAgent;
    std::map<CWaypoint::Hash, CWaypoint*> mDatabase;
    CWaypointPriorityQueue mQueue;
    std::vector<std::unique_ptr<CWaypoint>> mOwned;
};
