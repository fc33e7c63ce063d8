/*
 * Makes search nodes for grid cells: a neighbour is a fresh node holding only the grid and its
 * cell, with costs left at 0 for the search to fill in.
 */
#include "Map/SearchTools/CWaypointCell.h"

#include "Map/CCollisionMap.h"

#include <cstdint>

CWaypointCell::CWaypointCell(const CCollisionMap* grid, const sf::Vector2i& cell) : mCell(cell), mGrid(grid) {}

CWaypoint::Hash CWaypointCell::GetHash() const
{
    // Each half goes through uint32 first, so a negative x cannot spread its sign bits over y.
    // Cell (5, 2) gives 2 * 2^32 + 5 = 8589934597.
    return static_cast<Hash>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(mCell.y)) << 32)
                             | static_cast<std::uint32_t>(mCell.x));
}

std::vector<CWaypoint*> CWaypointCell::GetNeighbours() const
{
    // A diagonal step is taken even between two blocked cells.
    static const int kOffsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
    std::vector<CWaypoint*> neighbours;
    for (const auto& offset : kOffsets)
        CheckNeighbour(neighbours, mCell.x + offset[0], mCell.y + offset[1]);
    return neighbours;
}

CWaypoint* CWaypointCell::Clone() const { return new CWaypointCell(*this); }

void CWaypointCell::CheckNeighbour(std::vector<CWaypoint*>& neighbours, int x, int y) const
{
    if (!mGrid->GetCollisionByCell(sf::Vector2i(x, y)))
        neighbours.push_back(new CWaypointCell(mGrid, sf::Vector2i(x, y)));
}
