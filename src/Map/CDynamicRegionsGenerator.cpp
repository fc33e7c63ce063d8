#include "Map/CDynamicRegionsGenerator.h"

#include "Map/CWalkRegion.h"

namespace Map {

int CDynamicRegionsGenerator::mLastRegionID = 0;

namespace {
// The order in which a cell's neighbours are taken.
const sf::Vector2i kDirections[8] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
}  // namespace

CDynamicRegionsGenerator::CDynamicRegionsGenerator(const sf::Vector2i& gridSize, const sf::Vector2i& blockSize)
    : mSize(gridSize), mBlockSize(blockSize)
{
}

void CDynamicRegionsGenerator::GenerateRegions(std::vector<CCell>& cells, Regions& regions)
{
    mCells = &cells;
    mRegions = &regions;
    mSearch = sf::Vector2i(0, 0);
    mPending.clear();
    mQueued.assign(cells.size(), false);
    mIndex.clear();
    for (const std::unique_ptr<CWalkRegion>& region : regions)
        mIndex.emplace(region->GetRegionID(), region.get());
    for (sf::Vector2i start = FindNextStartingPoint(); start.x >= 0; start = FindNextStartingPoint())
        FillRegion(start);
}

int CDynamicRegionsGenerator::PositionToRegion(const sf::Vector2i& cell) const
{
    return (cell.y / mBlockSize.y) * (mSize.x / mBlockSize.x + 1) + cell.x / mBlockSize.x;
}

bool CDynamicRegionsGenerator::ShouldBeVisited(const sf::Vector2i& cell) const
{
    if (cell.x < 0 || cell.y < 0 || cell.x >= mSize.x || cell.y >= mSize.y)
        return false;
    const CCell& c = At(cell);
    return !c.blocked && c.region == 0;
}

sf::Vector2i CDynamicRegionsGenerator::FindNextStartingPoint()
{
    for (int y = mSearch.y; y < mSize.y; ++y) {
        for (int x = (y == mSearch.y ? mSearch.x : 0); x < mSize.x; ++x) {
            if (ShouldBeVisited(sf::Vector2i(x, y))) {
                mSearch = sf::Vector2i(x, y);
                return mSearch;
            }
        }
    }
    return sf::Vector2i(-1, -1);
}

void CDynamicRegionsGenerator::FillRegion(const sf::Vector2i& start)
{
    mPending[PositionToRegion(start)].push_back(start);
    mQueued[Index(start)] = true;
    while (!mPending.empty()) {
        const int block = mPending.begin()->first;
        ++mLastRegionID;
        CWalkRegion* region = CreateRegion(block, mLastRegionID);
        GenerateLinks(block, region);
        // The map is looked up each time: processing may add blocks, never this one's entry away.
        while (!mPending[block].empty()) {
            const sf::Vector2i cell = mPending[block].front();
            mPending[block].pop_front();
            if (!ShouldBeVisited(cell))
                continue;
            region->AddCell(cell);
            At(cell).region = region->GetRegionID();
            for (const sf::Vector2i& direction : kDirections)
                ProcessPoint(cell, direction);
        }
        mPending.erase(block);
    }
}

void CDynamicRegionsGenerator::ProcessPoint(const sf::Vector2i& cell, const sf::Vector2i& direction)
{
    const sf::Vector2i next = cell + direction;
    if (!ShouldBeVisited(next))
        return;
    const int block = PositionToRegion(next);
    // A queued cell is taken when its block's queue drains, so a second copy would only be skipped.
    if (!mQueued[Index(next)]) {
        mQueued[Index(next)] = true;
        mPending[block].push_back(next);
    }
    if (block != PositionToRegion(cell) && mLinked.emplace(block, mLastRegionID).second)
        mLinks.emplace(block, mLastRegionID);
}

CWalkRegion* CDynamicRegionsGenerator::CreateRegion(int, int number)
{
    if (CWalkRegion* existing = FindRegion(number))
        return existing;
    mRegions->push_back(std::make_unique<CWalkRegion>(number));
    mIndex[number] = mRegions->back().get();
    return mRegions->back().get();
}

void CDynamicRegionsGenerator::GenerateLinks(int block, CWalkRegion* region)
{
    auto range = mLinks.equal_range(block);
    for (auto it = range.first; it != range.second; ++it)
        region->AddNeighbour(FindRegion(it->second));
}

CWalkRegion* CDynamicRegionsGenerator::FindRegion(int number) const
{
    const auto found = mIndex.find(number);
    return found != mIndex.end() ? found->second : nullptr;
}

}  // namespace Map
