// The working state of one walk-region generation: flood-fills the free cells
// of the grid block by block into walk regions and links neighbouring ones.
// A short-lived local of CCollisionMap::UpdateRegions. Linear in the grid's
// cells: each cell waits at most once, in one pool of waiting cells chained
// per block, and the links are chained per block in one list; nothing but a
// flag per cell and two numbers per block grows with the grid.
#pragma once

#include "Map/CCell.h"

#include <SFML/System/Vector2.hpp>
#include <map>
#include <memory>
#include <unordered_map>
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
    bool ShouldBeVisited(const sf::Vector2i& cell) const
    {
        if (cell.x < 0 || cell.y < 0 || cell.x >= mSize.x || cell.y >= mSize.y)
            return false;
        const CCell& c = At(cell);
        return !c.blocked && c.region == 0;
    }
    // (-1, -1) when no free cell without a region is left.
    sf::Vector2i FindNextStartingPoint();
    void FillRegion(const sf::Vector2i& start);
    void ProcessPoint(const sf::Vector2i& cell, const sf::Vector2i& direction);
    CWalkRegion* CreateRegion(int block, int number);
    void GenerateLinks(int block, CWalkRegion* region);
    CWalkRegion* FindRegion(int number) const;

    // The last number handed out; one count for the whole run.
    static int GetLastRegionID() { return mLastRegionID; }
    // Numbers start again as in a new run; only for a run that starts over.
    static void ResetRegionNumbering() { mLastRegionID = 0; }

private:
    // A block's waiting cells, first in first out: a chain through mWaiting.
    struct SQueue
    {
        int head = -1;
        int tail = -1;
    };
    struct SWaiting
    {
        sf::Vector2i cell;
        int next;
    };
    // A region that reached a block, chained per block in the order they came.
    struct SLink
    {
        int region;
        int next;
    };

    std::size_t Index(const sf::Vector2i& cell) const
    {
        return static_cast<std::size_t>(cell.x) + static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(mSize.x);
    }
    CCell& At(const sf::Vector2i& cell) { return (*mCells)[Index(cell)]; }
    const CCell& At(const sf::Vector2i& cell) const { return (*mCells)[Index(cell)]; }
    std::size_t BlockCount() const;
    void Push(SQueue& queue, const sf::Vector2i& cell);
    sf::Vector2i Pop(SQueue& queue);
    void Link(int block, int region);
    void ProcessNeighbours(const sf::Vector2i& cell);

    sf::Vector2i mSize;
    sf::Vector2i mBlockSize;
    sf::Vector2i mSearch;
    // The blocks with waiting cells, in ascending number; the one being
    // filled is also at hand without a look-up.
    std::map<int, SQueue> mPending;
    int mFillBlock = -1;
    SQueue* mFillQueue = nullptr;
    // The filled block's top-left cell, and the blocks in a row of them.
    sf::Vector2i mFillCorner;
    int mPerRow = 0;
    std::vector<sf::Vector2i> mFilled;
    std::vector<SWaiting> mWaiting;
    int mFreeWaiting = -1;
    // Per block the first and last of its links in mLinks, -1 for none.
    std::vector<int> mFirstLink;
    std::vector<int> mLastLink;
    std::vector<SLink> mLinks;
    // Cells already waiting: each waits once, not once per neighbour.
    std::vector<bool> mQueued;
    // The regions handed in by number, and the ones made here from mFirstMade on.
    std::unordered_map<int, CWalkRegion*> mIndex;
    std::vector<CWalkRegion*> mMade;
    int mFirstMade = 0;
    std::vector<CCell>* mCells = nullptr;
    Regions* mRegions = nullptr;
    static int mLastRegionID;
};

}  // namespace Map
