// The open list of a path search: a binary heap of nodes on f = g + h, the
// smallest first. It only orders the nodes; the search owns them.
#pragma once

#include <cstddef>
#include <vector>

class CWaypoint;

class CWaypointPriorityQueue
{
public:
    void Push(CWaypoint* node);
    // The node of the smallest f; the queue must not be empty.
    CWaypoint* Pop();
    // Moves a queued node whose f has fallen back into place; a node that has
    // left the queue stays out.
    void Update(const CWaypoint* node);

    bool Empty() const { return mNodes.empty(); }
    std::size_t Size() const { return mNodes.size(); }

private:
    void MoveUp(std::size_t index, CWaypoint* node);

    std::vector<CWaypoint*> mNodes;
};
