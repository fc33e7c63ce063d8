// A search node for one cell of the walkability grid. Its neighbours are the
// eight cells around it that the grid does not block; cells outside the grid
// count as blocked. The grid is borrowed and must outlive the node.
#pragma once

#include "Map/SearchTools/CWaypoint.h"

#include <SFML/System/Vector2.hpp>

class CCollisionMap;

class CWaypointCell : public CWaypoint
{
public:
    CWaypointCell(const CCollisionMap* grid, const sf::Vector2i& cell);

    // x and y side by side in 64 bits, so no two cells share a hash however wide the grid.
    Hash GetHash() const override;
    std::vector<CWaypoint*> GetNeighbours() const override;
    CWaypoint* Clone() const override;

    const CCollisionMap* GetGrid() const { return mGrid; }

    sf::Vector2i mCell;

private:
    void CheckNeighbour(std::vector<CWaypoint*>& neighbours, int x, int y) const;

    const CCollisionMap* mGrid;
};
