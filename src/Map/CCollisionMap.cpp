/*
 * Marks the cells under blocking objects, groups the free cells into walk regions and counts the
 * planned paths over each cell. Initialize comes first: it sets the scales that the conversions
 * between map units and cells use, then marks the objects, then builds the regions. Later changes
 * through UpdatePhysical touch the blocked flags only, so the regions follow at the next
 * UpdateRegions. Path planning reads the same cells that AddPath and RemovePath write.
 */
#include "Map/CCollisionMap.h"

#include "Logic/CPhysical.h"
#include "Logic/CPhysicalManager.h"
#include "Map/CDynamicRegionsGenerator.h"
#include "Map/CMap.h"
#include "Map/CMapManager.h"
#include "Map/CWalkRegion.h"
#include "Map/SearchTools/CPath.h"
#include "Map/SearchTools/CPathFinder.h"
#include "Utils/Memory/HugePages.h"

#include <algorithm>
#include <climits>

namespace {

// Zero stays zero, so a grid without a map gets a zero scale instead of an infinite one.
float Inverse(float value)
{
    return value != 0.0f ? 1.0f / value : 0.0f;
}

// An empty axis passes last as -1 and still gets 0, so the answer is not negative.
int Clamp(int value, int last)
{
    return std::max(0, std::min(value, last));
}

}  // namespace

CCollisionMap::CCollisionMap() : mPathDensityStep(PATH_DENSITY_STEP) {}

CCollisionMap::~CCollisionMap() = default;

void CCollisionMap::Initialize(const sf::Vector2i& size)
{
    mSize = size;
    mCellsPerUnit = sf::Vector2f(0.0f, 0.0f);
    if (Map::CMap* map = Map::CMapManager::GetSingleton()->GetCurrentMap()) {
        const sf::Vector2i tiles = map->GetSize();
        // A map 100 tiles wide with 400 cells gives 4 cells per unit and, inverted, 0.25 units per
        // cell.
        if (tiles.x > 0 && tiles.y > 0)
            mCellsPerUnit = sf::Vector2f(static_cast<float>(size.x) / tiles.x, static_cast<float>(size.y) / tiles.y);
    }
    mUnitsPerCell = sf::Vector2f(Inverse(mCellsPerUnit.x), Inverse(mCellsPerUnit.y));
    const std::size_t count =
        static_cast<std::size_t>(std::max(0, size.x)) * static_cast<std::size_t>(std::max(0, size.y));
    // The old buffer is released before the new one is reserved, so two large grids are not held
    // at once.
    if (mCells.capacity() < count) {
        // A large grid faults in by the huge page where the system has them.
        std::vector<CCell>().swap(mCells);
        mCells.reserve(count);
        // Has to come before assign, whose writes are the first to touch the reserved memory.
        Memory::AdviseHugePages(mCells.data(), count * sizeof(CCell));
    }
    mCells.assign(count, CCell());
    // No cell refers to the walk regions of the map before.
    mRegions.clear();
    mRegionIndex.clear();
    // Blocked flags go in before the regions, because the generator gives numbers to free cells
    // only.
    UpdatePhysicals(BLOCKING_MASK);
    UpdateRegions();
}

// Marks the cells under the object's rectangle around its centre. The flag is not a count: the
// last call for a cell decides. With 4 cells per tile, a tile-wide wall centred at 3.5 covers
// 12.04 to 15.96, so cells 12 to 15; a factor of 0.5 would reach cell 16.
void CCollisionMap::UpdatePhysical(CPhysical* physical, bool blocked)
{
    if (!physical || !(physical->GetCategory() & BLOCKING_MASK) || mCells.empty())
        return;
    Map::CMap* map = Map::CMapManager::GetSingleton()->GetCurrentMap();
    if (!map)
        return;
    const sf::Vector2i tiles = map->GetSize();
    const sf::Vector2f& p = physical->GetPosition();
    const sf::Vector2f& r = physical->GetRectSize();
    // 0.49, not 0.5: a tile-wide wall on a tile's centre marks that tile's cells only.
    const int firstRow = Clamp(static_cast<int>((p.y - 0.49f * r.y) * mSize.y / tiles.y), mSize.y - 1);
    const int lastRow = Clamp(static_cast<int>((p.y + 0.49f * r.y) * mSize.y / tiles.y), mSize.y - 1);
    const int firstColumn = Clamp(static_cast<int>((p.x - 0.49f * r.x) * mSize.x / tiles.x), mSize.x - 1);
    const int lastColumn = Clamp(static_cast<int>((p.x + 0.49f * r.x) * mSize.x / tiles.x), mSize.x - 1);
    for (int y = firstRow; y <= lastRow; ++y)
        for (int x = firstColumn; x <= lastColumn; ++x)
            At(sf::Vector2i(x, y)).blocked = blocked;
}

// Only blocks, never frees. UpdatePhysical tests BLOCKING_MASK again, so other bits in the mask
// have no effect.
void CCollisionMap::UpdatePhysicals(int mask)
{
    for (CPhysical* physical : CPhysicalManager::GetSingleton()->GetPhysicals())
        if (physical && (physical->GetCategory() & mask))
            UpdatePhysical(physical, true);
}

void CCollisionMap::UpdateAllPhysicals()
{
    for (CPhysical* physical : CPhysicalManager::GetSingleton()->GetPhysicals())
        UpdatePhysical(physical, true);
}

// The generator skips cells that already have a number, so a repeated call keeps the old regions
// and appends new ones for cells freed since. The index is rebuilt each time.
void CCollisionMap::UpdateRegions()
{
    Map::CDynamicRegionsGenerator generator(mSize, sf::Vector2i(10, 10));
    generator.GenerateRegions(mCells, mRegions);
    mRegionIndex.clear();
    if (mRegions.empty())
        return;
    int first = mRegions.front()->GetRegionID(), last = first;
    for (const std::unique_ptr<CWalkRegion>& region : mRegions) {
        first = std::min(first, region->GetRegionID());
        last = std::max(last, region->GetRegionID());
    }
    mFirstRegion = first;
    // Regions 5 to 7 give three slots, with region 5 in slot 0; a number without a region would
    // leave null.
    mRegionIndex.assign(static_cast<std::size_t>(last - first) + 1, nullptr);
    // The first of a number, as a search of the list would find.
    for (auto region = mRegions.rbegin(); region != mRegions.rend(); ++region)
        mRegionIndex[static_cast<std::size_t>((*region)->GetRegionID() - first)] = region->get();
}

bool CCollisionMap::InGrid(const sf::Vector2i& cell) const
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < mSize.x && cell.y < mSize.y;
}

bool CCollisionMap::GetCollisionByCell(const sf::Vector2i& cell) const
{
    // The grid test has to come first, as At does not check its index.
    return !InGrid(cell) || At(cell).blocked;
}

bool CCollisionMap::GetCollisionByRect(const sf::Vector2i& from, const sf::Vector2i& to) const
{
    for (int y = from.y; y <= to.y; ++y)
        for (int x = from.x; x <= to.x; ++x)
            if (At(sf::Vector2i(x, y)).blocked)
                return true;
    return false;
}

// INT_MAX marks a blocked cell; test for it before adding to the result, or the sum overflows.
int CCollisionMap::GetDensityByCell(const sf::Vector2i& cell) const
{
    const CCell& c = At(cell);
    return c.blocked ? INT_MAX : c.density;
}

int CCollisionMap::GetDensityByRect(const sf::Vector2i& from, const sf::Vector2i& to) const
{
    int sum = 0;
    for (int y = from.y; y <= to.y; ++y) {
        for (int x = from.x; x <= to.x; ++x) {
            const CCell& c = At(sf::Vector2i(x, y));
            if (c.blocked)
                return INT_MAX;
            // Reached by free cells only, so INT_MAX never enters the sum.
            sum += c.density;
        }
    }
    return sum;
}

// Fractions are cut off: at 4 cells per unit, 3.7 becomes 14.8 and then cell 14, which
// GetCoordsByCell turns back into 3.5.
sf::Vector2i CCollisionMap::GetCellByCoords(const sf::Vector2f& position) const
{
    return sf::Vector2i(Clamp(static_cast<int>(position.x * mCellsPerUnit.x), mSize.x - 1),
                        Clamp(static_cast<int>(position.y * mCellsPerUnit.y), mSize.y - 1));
}

sf::Vector2f CCollisionMap::GetCoordsByCell(const sf::Vector2i& cell) const
{
    return sf::Vector2f(cell.x * mUnitsPerCell.x, cell.y * mUnitsPerCell.y);
}

// Rounds down, so at 4 cells per unit a size of 0.9 gives 3 cells and one of 0.2 gives none.
sf::Vector2i CCollisionMap::ConvertSizeToCells(const sf::Vector2f& size) const
{
    return sf::Vector2i(static_cast<int>(size.x * mCellsPerUnit.x), static_cast<int>(size.y * mCellsPerUnit.y));
}

CWalkRegion* CCollisionMap::GetRegionByCell(const sf::Vector2i& cell) const
{
    const int number = At(cell).region;
    if (number == 0 || number < mFirstRegion || number - mFirstRegion >= static_cast<int>(mRegionIndex.size()))
        return nullptr;
    return mRegionIndex[static_cast<std::size_t>(number - mFirstRegion)];
}

bool CCollisionMap::FindPath(const sf::Vector2f& start, const sf::Vector2f& goal, const sf::Vector2f& size,
                             CPath*& out)
{
    return CPathFinder().FindPath(*this, start, goal, size, out);
}

void CCollisionMap::AddPath(const CPath& path)
{
    ModifyPath(path, mPathDensityStep);
}

// Cancels AddPath exactly as long as the path's waypoints and size are unchanged in between.
void CCollisionMap::RemovePath(const CPath& path)
{
    ModifyPath(path, -mPathDensityStep);
}

// A footprint past the grid's right or bottom edge loses the cells that are not there.
void CCollisionMap::ModifyPath(const CPath& path, int amount)
{
    const sf::Vector2i& size = path.GetSize();
    for (unsigned int w = 0; w < path.Length(); ++w)
        for (int j = 0; j < size.y; ++j)
            for (int i = 0; i < size.x; ++i) {
                // A cell under several waypoints is counted for each: a 2 by 2 mover going from
                // (4, 4) to (5, 4) adds the step twice to column 5.
                const sf::Vector2i cell = path.GetWaypoint(w) + sf::Vector2i(i, j);
                if (InGrid(cell))
                    At(cell).density += amount;
            }
}
