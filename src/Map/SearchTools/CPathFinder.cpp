/*
 * Converts the two points to cells, turns down blocked ends, then runs two A* searches: one over
 * walk regions, whose result only answers whether the goal is reachable, and one over cells, whose
 * chain becomes the path. An unreachable goal is thus found out over the regions, without
 * expanding the cells around the start. The mover's size takes no part in either search; it is
 * only converted to cells and kept in the path.
 */
#include "Map/SearchTools/CPathFinder.h"

#include "Map/CCollisionMap.h"
#include "Map/CMapManager.h"
#include "Map/SearchTools/CAStarSearch.h"
#include "Map/SearchTools/CPath.h"
#include "Map/SearchTools/CTravelAgentCell.h"
#include "Map/SearchTools/CTravelAgentRegion.h"
#include "Map/SearchTools/CWaypointCell.h"
#include "Map/SearchTools/CWaypointRegion.h"

const CWaypoint* CPathFinder::FindPath(const CWaypointCell& start, const CWaypointCell& goal,
                                       CAStarSearch& search) const
{
    const CTravelAgentCell agent(kCellMovementCost);
    return search.FindPath(start, goal, agent);
}

const CWaypoint* CPathFinder::FindPath(const CWaypointRegion& start, const CWaypointRegion& goal,
                                       CAStarSearch& search) const
{
    const CTravelAgentRegion agent;
    return search.FindPath(start, goal, agent);
}

bool CPathFinder::FindPath(const sf::Vector2f& start, const sf::Vector2f& goal, const sf::Vector2f& size,
                           CPath*& out) const
{
    // Cleared here too, since without a grid the call below is never made.
    out = nullptr;
    CCollisionMap* grid = Map::CMapManager::GetSingleton()->GetCollisionMap();
    return grid && FindPath(*grid, start, goal, size, out);
}

bool CPathFinder::FindPath(CCollisionMap& grid, const sf::Vector2f& start, const sf::Vector2f& goal,
                           const sf::Vector2f& size, CPath*& out) const
{
    out = nullptr;
    const sf::Vector2i startCell = grid.GetCellByCoords(start);
    const sf::Vector2i goalCell = grid.GetCellByCoords(goal);
    const sf::Vector2i cells = grid.ConvertSizeToCells(size);
    // Blocked cells lie in no region; an empty grid (no map yet) has no cell to ask.
    if (grid.GetCollisionByCell(startCell) || grid.GetCollisionByCell(goalCell))
        return false;
    CWalkRegion* startRegion = grid.GetRegionByCell(startCell);
    CWalkRegion* goalRegion = grid.GetRegionByCell(goalCell);
    if (!startRegion || !goalRegion)
        return false;
    CAStarSearch regions;
    if (!FindPath(CWaypointRegion(startRegion), CWaypointRegion(goalRegion), regions))
        return false;
    CAStarSearch steps;
    const CWaypoint* reached = FindPath(CWaypointCell(&grid, startCell), CWaypointCell(&grid, goalCell), steps);
    if (!reached)
        return false;
    // The path copies the cells, so the nodes may go with the search object on return.
    out = new CPath(cells, reached, &grid);
    return true;
}
