/*
 * Turns a finished search's parent chain into a list of cells that no longer needs the search
 * nodes, and ties the path's lifetime to a grid by adding it there on construction and removing it
 * on destruction.
 */
#include "Map/SearchTools/CPath.h"

#include "Map/CCollisionMap.h"
#include "Map/CMapManager.h"
#include "Map/SearchTools/CWaypointCell.h"

#include <algorithm>

namespace {
CCollisionMap* CurrentGrid() { return Map::CMapManager::GetSingleton()->GetCollisionMap(); }
}  // namespace

CPath::CPath() : mSize(1, 1), mNext(0), mGrid(nullptr) { Register(CurrentGrid()); }

CPath::CPath(const sf::Vector2i& size, const CWaypoint* goal) : CPath(size, goal, CurrentGrid()) {}

CPath::CPath(const sf::Vector2i& size, const CWaypoint* goal, CCollisionMap* grid)
    : mSize(size), mNext(0), mGrid(nullptr)
{
    // The chain runs from goal to start, so the cells are collected backwards and then reversed; a
    // null goal gives no cells.
    for (const CWaypoint* node = goal; node; node = node->mParent) {
        const auto* cell = dynamic_cast<const CWaypointCell*>(node);
        if (!cell)
            break;
        mWaypoints.push_back(cell->mCell);
    }
    std::reverse(mWaypoints.begin(), mWaypoints.end());
    Register(grid);
}

CPath::~CPath()
{
    // Taken off the grid it was added to, even if another became current.
    if (mGrid)
        mGrid->RemovePath(*this);
}

void CPath::Register(CCollisionMap* grid)
{
    mGrid = grid;
    if (mGrid)
        mGrid->AddPath(*this);
}
