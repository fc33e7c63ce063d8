// Finds a way between two points of the current map for a mover of a size:
// first across walk regions, to learn whether the goal can be reached at all,
// then across cells. Keeps no state; each search gets its own search object.
#pragma once

#include <SFML/System/Vector2.hpp>

class CAStarSearch;
class CCollisionMap;
class CPath;
class CWaypoint;
class CWaypointCell;
class CWaypointRegion;

class CPathFinder
{
public:
    // The goal node reached, or null. The nodes belong to the search given,
    // which must live until the caller is done with the chain.
    const CWaypoint* FindPath(const CWaypointCell& start, const CWaypointCell& goal, CAStarSearch& search) const;
    const CWaypoint* FindPath(const CWaypointRegion& start, const CWaypointRegion& goal, CAStarSearch& search) const;
    // False, with out null, when there is no way; otherwise out is a new path
    // that the caller owns and deletes. Points and size are in map units.
    bool FindPath(const sf::Vector2f& start, const sf::Vector2f& goal, const sf::Vector2f& size, CPath*& out) const;
    // The same on a given grid, which the path registers with.
    bool FindPath(CCollisionMap& grid, const sf::Vector2f& start, const sf::Vector2f& goal,
                  const sf::Vector2f& size, CPath*& out) const;

    static const int kCellMovementCost = 50;
};
