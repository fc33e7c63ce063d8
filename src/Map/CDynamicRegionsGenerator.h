// The working state of one walk-region generation: flood-fills the free cells
// of the grid block by block into walk regions and links neighbouring ones.
// A short-lived local of CCollisionMap::UpdateRegions.
#pragma once

#include "Map/CCell.h"

#include <SFML/System/Vector2.hpp>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class CWalkRegion;

namespace Map {

class CDynamicRegionsGenerator
{
public:
    typedef std::vector<std::unique_ptr<CWalkRegion>> Regions;

    CDynamicRegionsGenerator(const sf::Vector2i& gridSize, const sf::Vector2i& blockSize);

    // Every free cell of cells gets a region; new regions are appended to regions.
    void GenerateRegions(std::vector<CCell>& cells, Regions& regions);

    int PositionToRegion(const sf::Vector2i& cell) const;
    bool ShouldBeVisited(const sf::Vector2i& cell) const;
    // (-1, -1) when no free cell without a region is left.
    sf::Vector2i FindNextStartingPoint();
    void FillRegion(const sf::Vector2i& start);
    void ProcessPoint(const sf::Vector2i& cell, const sf::Vector2i& direction);
    CWalkRegion* CreateRegion(int block, int number);
    void GenerateLinks(int block, CWalkRegion* region);
    CWalkRegion* FindRegion(int number) const;

    // The last number handed out; one count for the whole run.
    static int GetLastRegionID() { return mLastRegionID; }

private:
    std::size_t Index(const sf::Vector2i& cell) const
    {
        return static_cast<std::size_t>(cell.x) + static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(mSize.x);
    }
    CCell& At(const sf::Vector2i& cell) { return (*mCells)[Index(cell)]; }
    const CCell& At(const sf::Vector2i& cell) const { return (*mCells)[Index(cell)]; }

    sf::Vector2i mSize;
    sf::Vector2i mBlockSize;
    sf::Vector2i mSearch;
    std::map<int, std::deque<sf::Vector2i>> mPending;
    std::multimap<int, int> mLinks;
    // Each (block, region) link once: a border cell is reached from up to three cells.
    std::set<std::pair<int, int>> mLinked;
    // Cells already waiting in a block's queue: each is queued once, not once per neighbour.
    std::vector<bool> mQueued;
    // The regions by number, so linking stays linear in the map's size.
    std::unordered_map<int, CWalkRegion*> mIndex;
    std::vector<CCell>* mCells = nullptr;
    Regions* mRegions = nullptr;
    static int mLastRegionID;
};

}  // namespace Map
