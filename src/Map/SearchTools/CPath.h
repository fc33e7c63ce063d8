// A planned way for a mover of a size in cells: the cells from the start to
// the goal and the index of the next one handed out. While it lives its
// footprint weighs on the densities of the grid it was planned on; its owner
// deletes it before that grid is rebuilt.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <vector>

class CCollisionMap;
class CWaypoint;

class CPath
{
public:
    // Size (1, 1), no cells, registered with the current map's grid.
    CPath();
    // The cells of the chain that ends in the goal node, start first;
    // registered with the current map's grid, or with the grid given.
    CPath(const sf::Vector2i& size, const CWaypoint* goal);
    CPath(const sf::Vector2i& size, const CWaypoint* goal, CCollisionMap* grid);
    ~CPath();
    CPath(const CPath&) = delete;
    CPath& operator=(const CPath&) = delete;

    const sf::Vector2i& GetSize() const { return mSize; }
    unsigned int Length() const { return static_cast<unsigned int>(mWaypoints.size()); }
    // True once half the cells have been handed out.
    bool ShouldBeUpdated() const { return mNext >= Length() / 2; }
    // The caller does not ask past the last cell.
    const sf::Vector2i& GetNextWaypoint() { return mWaypoints[mNext++]; }
    const sf::Vector2i& GetWaypoint(unsigned int index) const { return mWaypoints[index]; }

private:
    void Register(CCollisionMap* grid);

    sf::Vector2i mSize;
    std::vector<sf::Vector2i> mWaypoints;
    unsigned int mNext;
    CCollisionMap* mGrid;
};
