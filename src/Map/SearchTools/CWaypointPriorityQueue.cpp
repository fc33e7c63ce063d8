/*
 * Keeps the nodes as a heap in a vector, where the children of index i sit at 2i + 1 and 2i + 2.
 * Nodes settle through MoveUp, which shifts larger parents down and writes the node once.
 */
#include "Map/SearchTools/CWaypointPriorityQueue.h"

#include "Map/SearchTools/CWaypoint.h"

void CWaypointPriorityQueue::Push(CWaypoint* node)
{
    mNodes.push_back(node);
    MoveUp(mNodes.size() - 1, node);
}

CWaypoint* CWaypointPriorityQueue::Pop()
{
    CWaypoint* first = mNodes.front();
    CWaypoint* last = mNodes.back();
    mNodes.pop_back();
    if (mNodes.empty())
        return first;
    const std::size_t size = mNodes.size();
    std::size_t hole = 0;
    // The hole left at the root sinks to a leaf along the smaller children, then the last node
    // rises from there. With f 1, 3, 2, 5 the 2 moves to the root and the 5 fills its slot: 2, 3,
    // 5.
    for (std::size_t left = 1; left < size; left = 2 * hole + 1) {
        const std::size_t right = left + 1;
        const std::size_t child = right < size && mNodes[right]->GetF() <= mNodes[left]->GetF() ? right : left;
        mNodes[hole] = mNodes[child];
        hole = child;
    }
    MoveUp(hole, last);
    return first;
}

void CWaypointPriorityQueue::Update(const CWaypoint* node)
{
    // Found by a linear scan; only upward moves are handled, so f must not have grown.
    const CWaypoint::Hash hash = node->GetHash();
    for (std::size_t i = 0; i < mNodes.size(); ++i) {
        if (mNodes[i]->GetHash() == hash) {
            MoveUp(i, mNodes[i]);
            return;
        }
    }
}

void CWaypointPriorityQueue::MoveUp(std::size_t index, CWaypoint* node)
{
    // An equal f stops the node, so earlier entries of the same f stay ahead.
    while (index > 0) {
        const std::size_t parent = (index - 1) / 2;
        if (mNodes[parent]->GetF() <= node->GetF())
            break;
        mNodes[index] = mNodes[parent];
        index = parent;
    }
    mNodes[index] = node;
}
