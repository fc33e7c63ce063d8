// The walkability grid of the current map: four cells per tile on each axis,
// each blocked or free, with a path density and its walk region. Owned by the
// map manager and rebuilt at every map switch from walls, doors and obstacles.
#pragma once

#include "Map/CCell.h"

#include <SFML/System/Vector2.hpp>
#include <cstddef>
#include <memory>
#include <vector>

class CPath;
class CPhysical;
class CWalkRegion;

class CCollisionMap
{
public:
    static constexpr int BLOCKING_MASK = 2368;  // walls, doors and obstacles
    static constexpr int PATH_DENSITY_STEP = 5;

    CCollisionMap();
    ~CCollisionMap();

    // Sizes the grid for the current map, marks what blocks and builds the walk regions.
    void Initialize(const sf::Vector2i& size);
    void UpdatePhysical(CPhysical* physical, bool blocked);
    void UpdatePhysicals(int mask);
    void UpdateAllPhysicals();
    void UpdateRegions();

    // True outside the grid.
    bool GetCollisionByCell(const sf::Vector2i& cell) const;
    // Inclusive blocks; empty ones answer false and 0. The cells must lie in the grid.
    bool GetCollisionByRect(const sf::Vector2i& from, const sf::Vector2i& to) const;
    int GetDensityByCell(const sf::Vector2i& cell) const;
    int GetDensityByRect(const sf::Vector2i& from, const sf::Vector2i& to) const;
    // Clamped into the grid.
    sf::Vector2i GetCellByCoords(const sf::Vector2f& position) const;
    // The cell's top-left corner.
    sf::Vector2f GetCoordsByCell(const sf::Vector2i& cell) const;
    sf::Vector2i ConvertSizeToCells(const sf::Vector2f& size) const;
    CWalkRegion* GetRegionByCell(const sf::Vector2i& cell) const;

    // A way for a mover of that size between two points, all in map units,
    // found by a new path finder: out is a new path the caller owns, or null.
    bool FindPath(const sf::Vector2f& start, const sf::Vector2f& goal, const sf::Vector2f& size, CPath*& out);
    // A path adds its footprint when it is planned and takes it off when dropped.
    void AddPath(const CPath& path);
    void RemovePath(const CPath& path);
    // Adds amount to the density of the cells each waypoint of the path covers:
    // the mover's footprint with the waypoint as its top-left cell.
    void ModifyPath(const CPath& path, int amount);

    const sf::Vector2i& GetSize() const { return mSize; }
    const sf::Vector2f& GetCellsPerUnit() const { return mCellsPerUnit; }
    const sf::Vector2f& GetUnitsPerCell() const { return mUnitsPerCell; }
    const std::vector<std::unique_ptr<CWalkRegion>>& GetWalkRegions() const { return mRegions; }
    int GetPathDensityStep() const { return mPathDensityStep; }

private:
    bool InGrid(const sf::Vector2i& cell) const;
    std::size_t Index(const sf::Vector2i& cell) const
    {
        return static_cast<std::size_t>(cell.x) + static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(mSize.x);
    }
    const CCell& At(const sf::Vector2i& cell) const { return mCells[Index(cell)]; }
    CCell& At(const sf::Vector2i& cell) { return mCells[Index(cell)]; }

    sf::Vector2i mSize;
    sf::Vector2f mCellsPerUnit;
    sf::Vector2f mUnitsPerCell;
    std::vector<CCell> mCells;
    std::vector<std::unique_ptr<CWalkRegion>> mRegions;
    // The regions by number less the first's: paths look one up for every
    // cell they cross, and the numbers of one map's regions run on without gaps.
    std::vector<CWalkRegion*> mRegionIndex;
    int mFirstRegion = 0;
    int mPathDensityStep;
};
