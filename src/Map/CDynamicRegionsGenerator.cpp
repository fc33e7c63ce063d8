#include "Map/CDynamicRegionsGenerator.h"

#include "Map/CWalkRegion.h"

#include <algorithm>

namespace Map {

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
    mPerRow = mBlockSize.x > 0 ? mSize.x / mBlockSize.x + 1 : 0;
    mSearch = sf::Vector2i(0, 0);
    mPending.clear();
    mWaiting.clear();
    mFreeWaiting = -1;
    mQueued.assign(cells.size(), false);
    mFirstLink.assign(BlockCount(), -1);
    mLastLink.assign(BlockCount(), -1);
    mLinks.clear();
    mIndex.clear();
    mLastRegionID = 0;
    for (const std::unique_ptr<CWalkRegion>& region : regions) {
        mIndex.emplace(region->GetRegionID(), region.get());
        mLastRegionID = std::max(mLastRegionID, region->GetRegionID());
    }
    mMade.clear();
    mFirstMade = mLastRegionID + 1;
    for (sf::Vector2i start = FindNextStartingPoint(); start.x >= 0; start = FindNextStartingPoint())
        FillRegion(start);
}

std::size_t CDynamicRegionsGenerator::BlockCount() const
{
    if (mSize.x <= 0 || mSize.y <= 0 || mBlockSize.x <= 0 || mBlockSize.y <= 0)
        return 0;
    return static_cast<std::size_t>(PositionToRegion(mSize - sf::Vector2i(1, 1))) + 1;
}

int CDynamicRegionsGenerator::PositionToRegion(const sf::Vector2i& cell) const
{
    return (cell.y / mBlockSize.y) * (mSize.x / mBlockSize.x + 1) + cell.x / mBlockSize.x;
}

// Row by row through the cells themselves: on an open map this passes every cell of the grid once more.
sf::Vector2i CDynamicRegionsGenerator::FindNextStartingPoint()
{
    const CCell* const cells = mCells->data();
    for (int y = mSearch.y; y < mSize.y; ++y) {
        const CCell* const row = cells + static_cast<std::size_t>(y) * static_cast<std::size_t>(mSize.x);
        for (int x = (y == mSearch.y ? mSearch.x : 0); x < mSize.x; ++x) {
            if (!row[x].blocked && row[x].region == 0) {
                mSearch = sf::Vector2i(x, y);
                return mSearch;
            }
        }
    }
    return sf::Vector2i(-1, -1);
}

void CDynamicRegionsGenerator::Push(SQueue& queue, const sf::Vector2i& cell)
{
    int entry = mFreeWaiting;
    if (entry >= 0) {
        mFreeWaiting = mWaiting[static_cast<std::size_t>(entry)].next;
        mWaiting[static_cast<std::size_t>(entry)] = SWaiting{cell, -1};
    } else {
        entry = static_cast<int>(mWaiting.size());
        mWaiting.push_back(SWaiting{cell, -1});
    }
    if (queue.tail >= 0)
        mWaiting[static_cast<std::size_t>(queue.tail)].next = entry;
    else
        queue.head = entry;
    queue.tail = entry;
}

sf::Vector2i CDynamicRegionsGenerator::Pop(SQueue& queue)
{
    SWaiting& first = mWaiting[static_cast<std::size_t>(queue.head)];
    const int entry = queue.head;
    queue.head = first.next;
    if (queue.head < 0)
        queue.tail = -1;
    first.next = mFreeWaiting;
    mFreeWaiting = entry;
    return first.cell;
}

void CDynamicRegionsGenerator::FillRegion(const sf::Vector2i& start)
{
    Push(mPending[PositionToRegion(start)], start);
    mQueued[Index(start)] = true;
    while (!mPending.empty()) {
        const std::map<int, SQueue>::iterator first = mPending.begin();
        const int block = first->first;
        ++mLastRegionID;
        CWalkRegion* region = CreateRegion(block, mLastRegionID);
        GenerateLinks(block, region);
        // Processing adds cells to this block and to others, never this entry away.
        mFillBlock = block;
        mFillQueue = &first->second;
        mFillCorner = sf::Vector2i(block % mPerRow * mBlockSize.x, block / mPerRow * mBlockSize.y);
        while (first->second.head >= 0) {
            const sf::Vector2i cell = Pop(first->second);
            if (!ShouldBeVisited(cell))
                continue;
            mFilled.push_back(cell);
            At(cell).region = region->GetRegionID();
            ProcessNeighbours(cell);
        }
        // The region is read only once its block has drained; its cells are
        // distinct, as each had no region when it was taken.
        region->AddNewCells(mFilled);
        mFilled.clear();
        mFillBlock = -1;
        mFillQueue = nullptr;
        mPending.erase(first);
    }
}

void CDynamicRegionsGenerator::ProcessPoint(const sf::Vector2i& cell, const sf::Vector2i& direction)
{
    const sf::Vector2i next = cell + direction;
    if (!ShouldBeVisited(next))
        return;
    const int block = PositionToRegion(next);
    // A waiting cell is taken when its block's queue drains, so a second copy would only be skipped.
    if (!mQueued[Index(next)]) {
        mQueued[Index(next)] = true;
        Push(block == mFillBlock ? *mFillQueue : mPending[block], next);
    }
    if (block != PositionToRegion(cell))
        Link(block, mLastRegionID);
}

// ProcessPoint for the eight neighbours in their order, with the blocks
// worked out from the cell's place in its block instead of by division, and
// the neighbours reached by index. The cell is always of the block being
// filled: its queue holds only cells of its own.
void CDynamicRegionsGenerator::ProcessNeighbours(const sf::Vector2i& cell)
{
    const int inX = cell.x - mFillCorner.x, inY = cell.y - mFillCorner.y;
    const int perRow = mPerRow;
    const int own = mFillBlock;
    const long width = mSize.x;
    const long at = static_cast<long>(Index(cell));
    CCell* const cells = mCells->data();
    // Inside its block and the grid, a cell's neighbours are all of its block.
    if (inX > 0 && inY > 0 && inX < mBlockSize.x - 1 && inY < mBlockSize.y - 1 &&
        cell.x < mSize.x - 1 && cell.y < mSize.y - 1) {
        for (const sf::Vector2i& direction : kDirections) {
            const std::size_t index = static_cast<std::size_t>(at + direction.x + direction.y * width);
            const CCell& c = cells[index];
            if (c.blocked || c.region != 0 || mQueued[index])
                continue;
            mQueued[index] = true;
            Push(*mFillQueue, cell + direction);
        }
        return;
    }
    for (const sf::Vector2i& direction : kDirections) {
        const sf::Vector2i next = cell + direction;
        if (next.x < 0 || next.y < 0 || next.x >= mSize.x || next.y >= mSize.y)
            continue;
        const std::size_t index = static_cast<std::size_t>(at + direction.x + direction.y * width);
        const CCell& c = cells[index];
        if (c.blocked || c.region != 0)
            continue;
        const int stepX = (direction.x < 0 && inX == 0) ? -1 : (direction.x > 0 && inX == mBlockSize.x - 1) ? 1 : 0;
        const int stepY = (direction.y < 0 && inY == 0) ? -1 : (direction.y > 0 && inY == mBlockSize.y - 1) ? 1 : 0;
        const int block = own + stepY * perRow + stepX;
        if (!mQueued[index]) {
            mQueued[index] = true;
            Push(block == mFillBlock ? *mFillQueue : mPending[block], next);
        }
        if (block != own)
            Link(block, mLastRegionID);
    }
}

// Each (block, region) link once. A region reaches other blocks only while its
// own block fills, so a repeat is always the block's last link.
void CDynamicRegionsGenerator::Link(int block, int region)
{
    const std::size_t b = static_cast<std::size_t>(block);
    if (b >= mLastLink.size())
        return;
    const int last = mLastLink[b];
    if (last >= 0 && mLinks[static_cast<std::size_t>(last)].region == region)
        return;
    const int entry = static_cast<int>(mLinks.size());
    mLinks.push_back(SLink{region, -1});
    if (last >= 0)
        mLinks[static_cast<std::size_t>(last)].next = entry;
    else
        mFirstLink[b] = entry;
    mLastLink[b] = entry;
}

CWalkRegion* CDynamicRegionsGenerator::CreateRegion(int, int number)
{
    if (CWalkRegion* existing = FindRegion(number))
        return existing;
    mRegions->push_back(std::make_unique<CWalkRegion>(number));
    CWalkRegion* made = mRegions->back().get();
    if (number >= mFirstMade) {
        const std::size_t slot = static_cast<std::size_t>(number - mFirstMade);
        if (mMade.size() <= slot)
            mMade.resize(slot + 1, nullptr);
        mMade[slot] = made;
    } else {
        mIndex[number] = made;
    }
    return made;
}

void CDynamicRegionsGenerator::GenerateLinks(int block, CWalkRegion* region)
{
    if (block < 0 || static_cast<std::size_t>(block) >= mFirstLink.size())
        return;
    for (int link = mFirstLink[static_cast<std::size_t>(block)]; link >= 0;
         link = mLinks[static_cast<std::size_t>(link)].next)
        region->AddNeighbour(FindRegion(mLinks[static_cast<std::size_t>(link)].region));
}

CWalkRegion* CDynamicRegionsGenerator::FindRegion(int number) const
{
    if (number >= mFirstMade && static_cast<std::size_t>(number - mFirstMade) < mMade.size())
        if (CWalkRegion* made = mMade[static_cast<std::size_t>(number - mFirstMade)])
            return made;
    const auto found = mIndex.find(number);
    return found != mIndex.end() ? found->second : nullptr;
}

}  // namespace Map
