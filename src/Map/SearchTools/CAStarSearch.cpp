/*
 * Expands nodes in order of f, the cost so far plus the estimated rest, until the goal itself is
 * popped. Neighbours arrive as temporary nodes; the database maps a place's hash to one kept node,
 * so a cheaper way rewrites that node instead of adding another. Queue and database are not
 * cleared between calls.
 */
#include "Map/SearchTools/CAStarSearch.h"

#include "Map/SearchTools/CTravelAgent.h"

CAStarSearch::CAStarSearch() : mGoal(nullptr), mAgent(nullptr) {}

CAStarSearch::~CAStarSearch() = default;

const CWaypoint* CAStarSearch::FindPath(const CWaypoint& start, const CWaypoint& goal, const CTravelAgent& agent)
{
    mGoal = &goal;
    mAgent = &agent;
    // The start's clone stays out of the database, as the search has always done.
    mOwned.emplace_back(start.Clone());
    mQueue.Push(mOwned.back().get());
    while (!mQueue.Empty()) {
        CWaypoint* node = mQueue.Pop();
        if (*node == goal)
            return node;
        RelaxNeighbours(node);
        node->mClosed = true;
    }
    return nullptr;
}

void CAStarSearch::RelaxNeighbours(CWaypoint* node)
{
    std::vector<CWaypoint*> neighbours = node->GetNeighbours();
    for (CWaypoint* neighbour : neighbours)
        Relax(node, *neighbour);
    for (CWaypoint* neighbour : neighbours)
        delete neighbour;
}

void CAStarSearch::Relax(CWaypoint* from, const CWaypoint& neighbour)
{
    // For example, g 100 with a step of 50 into a density of 5 gives 155.
    const int g = from->mG + mAgent->GetTravelCost(from, &neighbour) + mAgent->GetVisitCost(&neighbour);
    const int h = mAgent->GetTravelCost(&neighbour, mGoal);
    auto stored = mDatabase.find(neighbour.GetHash());
    if (stored == mDatabase.end()) {
        mOwned.emplace_back(neighbour.Clone());
        CWaypoint* node = mOwned.back().get();
        // The costs are set before the push because the queue places a node by its f.
        node->Update(g, h, from);
        mQueue.Push(node);
        mDatabase[node->GetHash()] = node;
        return;
    }
    CWaypoint* node = stored->second;
    if (g < node->mG) {
        node->Update(g, h, from);
        mQueue.Update(node);
    }
}
