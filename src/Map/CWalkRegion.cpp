/*
 * Holds a region's cells in one of two forms, never both at once: bytes in mPacked or a list in
 * mCells. Pack fills the bytes only while the region is empty, and Unpack moves them to the list
 * before the list is read or extended. Both ways of adding keep mSum and mCenter current, so the
 * centre can be read without unpacking.
 */
#include "Map/CWalkRegion.h"

#include "Utils/Memory/CSlotBlocks.h"

#include <algorithm>
#include <limits>

namespace {
// Neighbours of a region in an open grid: the eight around its block.
const std::size_t kUsualNeighbours = 8;

Memory::CSlotBlocks& RegionBlocks()
{
    // Never destroyed: the grid's regions may outlive every static.
    static Memory::CSlotBlocks* blocks = new Memory::CSlotBlocks(sizeof(CWalkRegion));
    return *blocks;
}
}  // namespace

void* CWalkRegion::operator new(std::size_t size)
{
    // The class is final, so every region has this size.
    static_cast<void>(size);
    return RegionBlocks().Take();
}

void CWalkRegion::operator delete(void* region)
{
    RegionBlocks().Give(region);
}

const std::vector<sf::Vector2i>& CWalkRegion::GetCells() const
{
    // Writes the mutable members despite the const, so two threads must not share the first call
    // on a packed region.
    Unpack();
    return mCells;
}

void CWalkRegion::AddCell(const sf::Vector2i& cell)
{
    Unpack();
    if (std::find(mCells.begin(), mCells.end(), cell) != mCells.end())
        return;
    mCells.push_back(cell);
    mSum += cell;
    const int count = static_cast<int>(mCells.size());
    // The mean is cut toward zero and need not be a held cell: (1,1), (2,1) and (2,2) sum to (5,4)
    // and give (1,1).
    mCenter = sf::Vector2i(mSum.x / count, mSum.y / count);
}

void CWalkRegion::AddNewCells(const std::vector<sf::Vector2i>& cells)
{
    if (cells.empty())
        return;
    if (!Pack(cells)) {
        Unpack();
        mCells.insert(mCells.end(), cells.begin(), cells.end());
    }
    for (const sf::Vector2i& cell : cells)
        mSum += cell;
    // One of the two counts is zero here, whichever form took the cells.
    const int count = static_cast<int>(mCells.size() + mPackedCount);
    mCenter = sf::Vector2i(mSum.x / count, mSum.y / count);
}

// Only into an empty region, and only cells whose box has at most 256 places
// and sides that fit the byte the width is kept in: a row of 256 would keep a
// width of 0.
bool CWalkRegion::Pack(const std::vector<sf::Vector2i>& cells)
{
    if (!mCells.empty() || mPackedCount > 0 || cells.size() > kPackedCells)
        return false;
    sf::Vector2i low = cells.front(), high = cells.front();
    for (const sf::Vector2i& cell : cells) {
        low = sf::Vector2i(std::min(low.x, cell.x), std::min(low.y, cell.y));
        high = sf::Vector2i(std::max(high.x, cell.x), std::max(high.y, cell.y));
    }
    const long width = static_cast<long>(high.x) - low.x + 1, height = static_cast<long>(high.y) - low.y + 1;
    const long side = std::numeric_limits<std::uint8_t>::max();
    if (width > side || height > side || width * height > side + 1)
        return false;
    mBoxCorner = low;
    mBoxWidth = static_cast<std::uint8_t>(width);
    // With the corner at (20,30) and a width of 10, cell (23,32) becomes 3 + 2 * 10 = 23; Unpack
    // gets it back as 23 % 10 = 3 and 23 / 10 = 2.
    for (std::size_t i = 0; i < cells.size(); ++i)
        mPacked[i] = static_cast<std::uint8_t>((cells[i].x - low.x) + (cells[i].y - low.y) * width);
    mPackedCount = static_cast<std::uint8_t>(cells.size());
    return true;
}

void CWalkRegion::Unpack() const
{
    if (mPackedCount == 0)
        return;
    mCells.reserve(mCells.size() + mPackedCount);
    for (std::size_t i = 0; i < mPackedCount; ++i)
        mCells.push_back(mBoxCorner + sf::Vector2i(mPacked[i] % mBoxWidth, mPacked[i] / mBoxWidth));
    // Cleared only after the loop, which counts by it; a second call then returns at once.
    mPackedCount = 0;
}

void CWalkRegion::AddNeighbour(CWalkRegion* region)
{
    if (!region || region == this)
        return;
    for (CWalkRegion* side : {this, region})
        if (side->mNeighbours.empty())
            side->mNeighbours.reserve(kUsualNeighbours);
    // Each direction is checked by itself, so a repeated call adds nothing on either side.
    if (std::find(mNeighbours.begin(), mNeighbours.end(), region) == mNeighbours.end())
        mNeighbours.push_back(region);
    if (std::find(region->mNeighbours.begin(), region->mNeighbours.end(), this) == region->mNeighbours.end())
        region->mNeighbours.push_back(this);
}

std::string CWalkRegion::ToString() const
{
    std::string text = std::to_string(mNumber) + ": ";
    for (const CWalkRegion* n : mNeighbours)
        text += std::to_string(n->GetRegionID()) + " ";
    return text;
}
