// The walkability grid: its sizing, what marks cells, the queries, densities
// and the walk regions.
#include "Map/CCollisionMap.h"

#include "../Support/StderrCapture.h"
#include "Logic/MapObjects/CObstacle.h"
#include "Map/CDynamicRegionsGenerator.h"
#include "Map/CWalkRegion.h"
#include "Map/SearchTools/CPath.h"
#include "Map/SearchTools/CWaypointCell.h"
#include "MapTestSupport.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>

namespace {

// The walk regions worked out step by step as the rules read, with plain
// containers: regions as (cells in order, neighbours in order), numbered from 1.
struct SRuleRegions
{
    // Region r is at index r - 1, here and in neighbours; the cells stand in the order the fill
    // claimed them.
    std::vector<std::vector<sf::Vector2i>> cells;
    std::vector<std::vector<int>> neighbours;
    // One entry for each grid cell, row by row; 0 means blocked or not yet claimed.
    std::vector<int> cellRegion;
};

// Scans the grid row by row and floods from each free cell that has no region yet. A region stays
// inside one block of 10 by 10 cells: cells reached in another block wait in that block's queue
// and later start a region of their own. The waiting block with the lowest number goes first,
// which fixes the numbering.
SRuleRegions RegionsByTheRules(const std::vector<CCell>& grid, sf::Vector2i size)
{
    SRuleRegions out;
    out.cellRegion.assign(grid.size(), 0);
    // The + 1 gives a partly filled last column its own number: a grid 37 wide has the block
    // columns 0 to 3, so the next row of blocks starts at 4. On a width of whole blocks it merely
    // leaves a number unused.
    auto blockOf = [&](sf::Vector2i c) { return (c.y / 10) * (size.x / 10 + 1) + c.x / 10; };
    // True for a cell that can still be claimed: inside the grid, not blocked and without a
    // region.
    auto visit = [&](sf::Vector2i c) {
        return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y && !grid[c.x + c.y * size.x].blocked &&
               out.cellRegion[c.x + c.y * size.x] == 0;
    };
    // Links two regions both ways, each at most once and never to itself. New neighbours go to the
    // end, as their order is compared too.
    auto link = [&](int a, int b) {
        std::vector<int>& na = out.neighbours[a - 1];
        std::vector<int>& nb = out.neighbours[b - 1];
        if (a == b)
            return;
        if (std::find(na.begin(), na.end(), b) == na.end())
            na.push_back(b);
        if (std::find(nb.begin(), nb.end(), a) == nb.end())
            nb.push_back(a);
    };
    // This order decides the order of the cells within a region. The diagonals count, so areas
    // that touch only at a corner are joined.
    const sf::Vector2i directions[8] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    // Maps a block to the regions that have reached into it. Entries stay for the whole scan, and
    // equal keys keep their insertion order, which sets the order of neighbours.
    std::multimap<int, int> links;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (!visit(sf::Vector2i(x, y)))
                continue;
            std::map<int, std::deque<sf::Vector2i>> pending;
            pending[blockOf(sf::Vector2i(x, y))].push_back(sf::Vector2i(x, y));
            while (!pending.empty()) {
                // Each block taken up here yields a region with at least one cell: cells of a
                // block are claimed only in its own turn, so the first one queued is still free.
                const int block = pending.begin()->first;
                out.cells.emplace_back();
                out.neighbours.emplace_back();
                const int region = static_cast<int>(out.cells.size());
                auto range = links.equal_range(block);
                // Regions that reached into this block earlier become neighbours before any cell
                // is claimed.
                for (auto it = range.first; it != range.second; ++it)
                    link(region, it->second);
                while (!pending[block].empty()) {
                    const sf::Vector2i c = pending[block].front();
                    pending[block].pop_front();
                    // A cell can be queued by several neighbours before its turn; the later copies
                    // are dropped here.
                    if (!visit(c))
                        continue;
                    out.cells[region - 1].push_back(c);
                    out.cellRegion[c.x + c.y * size.x] = region;
                    for (const sf::Vector2i& d : directions) {
                        const sf::Vector2i q = c + d;
                        if (!visit(q))
                            continue;
                        pending[blockOf(q)].push_back(q);
                        bool known = false;
                        auto reached = links.equal_range(blockOf(q));
                        // Looks for this region among those already noted for the block, so that
                        // crossing a border at many cells leaves one entry.
                        for (auto it = reached.first; it != reached.second; ++it)
                            known = known || it->second == region;
                        if (blockOf(q) != blockOf(c) && !known)
                            links.emplace(blockOf(q), region);
                    }
                }
                // Without this the emptied queue would keep the outer loop running. The block may
                // come back if another region spills into it.
                pending.erase(block);
            }
        }
    }
    return out;
}

class CCollisionMapTest : public MapTest
{
protected:
    // Makes a 32 by 32 map current and returns its grid.
    CCollisionMap* Grid32()
    {
        mScratch.Write("data/maps/g32.xml", MapText(32, 32));
        EXPECT_TRUE(Map::CMapManager::GetSingleton()->SetMap("data/maps/g32.xml", true, ""));
        return Map::CMapManager::GetSingleton()->GetCollisionMap();
    }

    // Creates the object through the manager; the tests never delete it. They call Initialize
    // afterwards so that the grid takes in what was placed.
    CPhysical* Place(physCategory category, sf::Vector2f position, sf::Vector2f size)
    {
        CPhysical* physical = CPhysicalManager::GetSingleton()->Create<CPhysical>(L"");
        physical->SetCategory(category);
        physical->SetPosition(position, true);
        physical->SetBoundingRect(size);
        return physical;
    }
};

TEST_F(CCollisionMapTest, FourCellsPerTile)
{
    StderrCapture captured;
    CCollisionMap* grid = Grid32();
    // Drops whatever loading the map printed.
    captured.Take();
    EXPECT_EQ(grid->GetSize(), sf::Vector2i(128, 128));
    EXPECT_EQ(grid->GetCellsPerUnit(), sf::Vector2f(4, 4));
    EXPECT_EQ(grid->GetUnitsPerCell(), sf::Vector2f(0.25f, 0.25f));
    // Cells outside the grid count as blocked, so callers need no bounds check of their own.
    EXPECT_TRUE(grid->GetCollisionByCell(sf::Vector2i(-1, 0)));
    EXPECT_TRUE(grid->GetCollisionByCell(sf::Vector2i(128, 5)));
    EXPECT_FALSE(grid->GetCollisionByCell(sf::Vector2i(127, 127)));
    // Coordinates outside the map are pulled to the nearest cell: -0.3 gives column 0, and 40 * 4
    // = 160 gives row 127.
    EXPECT_EQ(grid->GetCellByCoords(sf::Vector2f(-0.3f, 40.0f)), sf::Vector2i(0, 127));
    EXPECT_EQ(grid->GetCoordsByCell(sf::Vector2i(5, 9)), sf::Vector2f(1.25f, 2.25f));
    // 0.6 * 4 = 2.4 gives 2 cells.
    EXPECT_EQ(grid->ConvertSizeToCells(sf::Vector2f(1.0f, 0.6f)), sf::Vector2i(4, 2));
}

TEST_F(CCollisionMapTest, WallsDoorsAndObstaclesMarkTheirRectangleOthersNothing)
{
    StderrCapture captured;
    CCollisionMap* grid = Grid32();
    captured.Take();
    // Spans 9 to 11 by 9.5 to 10.5 units. The marked area is drawn in by 0.02 on each side;
    // otherwise the right edge, 11 * 4 = 44, would block one column more.
    CPhysical* obstacle = Place(PHYSICAL_OBSTACLE, sf::Vector2f(10, 10), sf::Vector2f(2, 1));
    Place(PHYSICAL_WALL, sf::Vector2f(0.5f, 0.5f), sf::Vector2f(1, 1));
    Place(PHYSICAL_MONSTER, sf::Vector2f(20, 20), sf::Vector2f(3, 3));
    Place(PHYSICAL_PLAYER, sf::Vector2f(25, 25), sf::Vector2f(3, 3));
    grid->Initialize(sf::Vector2i(128, 128));
    // trunc(9.02 * 4) to trunc(10.98 * 4) and trunc(9.51 * 4) to trunc(10.49 * 4).
    EXPECT_TRUE(grid->GetCollisionByRect(sf::Vector2i(36, 38), sf::Vector2i(43, 41)));
    // One cell beyond each of the four sides.
    for (sf::Vector2i free : {sf::Vector2i(35, 39), sf::Vector2i(44, 39), sf::Vector2i(40, 37), sf::Vector2i(40, 42)})
        EXPECT_FALSE(grid->GetCollisionByCell(free)) << free.x << "," << free.y;
    // The wall covers 0 to 1 units, and trunc(0.98 * 4) = 3 is its last cell.
    EXPECT_TRUE(grid->GetCollisionByCell(sf::Vector2i(3, 3)));
    EXPECT_FALSE(grid->GetCollisionByCell(sf::Vector2i(4, 0)));
    // Covers the places of the monster and the player, which leave no mark.
    EXPECT_FALSE(grid->GetCollisionByRect(sf::Vector2i(70, 70), sf::Vector2i(110, 110)));
    EXPECT_FALSE(grid->GetCollisionByRect(sf::Vector2i(40, 40), sf::Vector2i(36, 38)));  // an empty block
    EXPECT_EQ(grid->GetRegionByCell(sf::Vector2i(40, 39)), nullptr);
    EXPECT_NE(grid->GetRegionByCell(sf::Vector2i(50, 50)), nullptr);
    // Passing false takes the obstacle's mark off again without a new Initialize.
    grid->UpdatePhysical(obstacle, false);
    EXPECT_FALSE(grid->GetCollisionByCell(sf::Vector2i(40, 39)));
}

TEST_F(CCollisionMapTest, DensitiesAddUpAndBlockedCellsCostTheMost)
{
    StderrCapture captured;
    CCollisionMap* grid = Grid32();
    captured.Take();
    Place(PHYSICAL_WALL, sf::Vector2f(0.5f, 0.5f), sf::Vector2f(1, 1));
    grid->Initialize(sf::Vector2i(128, 128));
    EXPECT_EQ(grid->GetDensityByCell(sf::Vector2i(0, 0)), INT_MAX);
    // Cells 2 and 3 belong to the wall. One blocked cell makes the whole rectangle INT_MAX; it is
    // not added to the rest, which could overflow.
    EXPECT_EQ(grid->GetDensityByRect(sf::Vector2i(2, 2), sf::Vector2i(6, 6)), INT_MAX);
    // A footprint of 2 by 2 cells at each of the waypoints (13, 13) and (14, 13),
    // of a path that no grid holds yet.
    CWaypointCell first(grid, {13, 13});
    CWaypointCell second(grid, {14, 13});
    // The path is given by its last cell and followed back through the parents.
    second.mParent = &first;
    const CPath path(sf::Vector2i(2, 2), &second, nullptr);
    EXPECT_EQ(grid->GetDensityByRect(sf::Vector2i(13, 13), sf::Vector2i(15, 14)), 0);
    grid->AddPath(path);
    // A footprint reaches right and down from its waypoint and adds 5 to each cell. The two
    // overlap in column 14, so (14, 14) has 10, while columns 13 and 15 have 5.
    EXPECT_EQ(grid->GetDensityByCell(sf::Vector2i(13, 13)), 5);
    EXPECT_EQ(grid->GetDensityByCell(sf::Vector2i(13, 14)), 5);
    EXPECT_EQ(grid->GetDensityByCell(sf::Vector2i(14, 14)), 10);
    EXPECT_EQ(grid->GetDensityByCell(sf::Vector2i(15, 13)), 5);
    // 10 + 5, the sum over the cells of the rectangle.
    EXPECT_EQ(grid->GetDensityByRect(sf::Vector2i(14, 13), sf::Vector2i(15, 13)), 15);
    EXPECT_EQ(grid->GetDensityByRect(sf::Vector2i(15, 15), sf::Vector2i(14, 14)), 0);
    // The change applies once for each footprint: 10 + 2 * 2 = 14 where both overlap.
    grid->ModifyPath(path, 2);
    EXPECT_EQ(grid->GetDensityByCell(sf::Vector2i(14, 13)), 14);
    // Taken back before the removal, so that the densities come out at exactly 0.
    grid->ModifyPath(path, -2);
    grid->RemovePath(path);
    EXPECT_EQ(grid->GetDensityByRect(sf::Vector2i(13, 13), sf::Vector2i(15, 14)), 0);
    // A footprint reaching past the grid's corner keeps to the cells there are.
    CWaypointCell corner(grid, {127, 127});
    // Of these 3 by 3 cells only (127, 127) lies on the grid.
    const CPath edge(sf::Vector2i(3, 3), &corner, nullptr);
    grid->AddPath(edge);
    EXPECT_EQ(grid->GetDensityByCell(sf::Vector2i(127, 127)), 5);
    grid->RemovePath(edge);
    EXPECT_EQ(grid->GetDensityByCell(sf::Vector2i(127, 127)), 0);
}

// The grid's own path query: the path it answers weighs on this grid until it
// is deleted; no way gives none.
TEST_F(CCollisionMapTest, FindPathPlansAWayThatWeighsOnTheGridUntilDropped)
{
    StderrCapture captured;
    CCollisionMap* grid = Grid32();
    captured.Take();
    CPath* found = nullptr;
    // 1.1 * 4 = 4.4 and 2.1 * 4 = 8.4, so the way leads from column 4 to column 8 in row 4. The
    // size of 0.25 is a single cell.
    ASSERT_TRUE(grid->FindPath(sf::Vector2f(1.1f, 1.1f), sf::Vector2f(2.1f, 1.1f), sf::Vector2f(0.25f, 0.25f), found));
    ASSERT_NE(found, nullptr);
    // The caller owns the path; deleting it takes its weight off the grid.
    std::unique_ptr<CPath> path(found);
    ASSERT_EQ(path->Length(), 5u);
    EXPECT_EQ(path->GetWaypoint(0), sf::Vector2i(4, 4));
    EXPECT_EQ(path->GetWaypoint(4), sf::Vector2i(8, 4));
    // Five waypoints of one cell each, at 5 apiece.
    EXPECT_EQ(grid->GetDensityByRect(sf::Vector2i(4, 4), sf::Vector2i(8, 4)), 25);
    path.reset();
    EXPECT_EQ(grid->GetDensityByRect(sf::Vector2i(0, 0), sf::Vector2i(127, 127)), 0);

    Place(PHYSICAL_WALL, sf::Vector2f(2.5f, 2.5f), sf::Vector2f(1, 1));
    grid->Initialize(sf::Vector2i(128, 128));
    // The goal falls in cell (10, 10), inside the wall's cells 8 to 11. found still holds the
    // address of the deleted path, so the query has to set it to null.
    EXPECT_FALSE(grid->FindPath(sf::Vector2f(1.1f, 1.1f), sf::Vector2f(2.5f, 2.5f), sf::Vector2f(0.25f, 0.25f), found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(CCollisionMapTest, AnOpenGridOfTwoBlocksMakesTwoLinkedRegions)
{
    std::vector<CCell> cells(20 * 10);
    Map::CDynamicRegionsGenerator::Regions regions;
    const int before = 0;
    Map::CDynamicRegionsGenerator(sf::Vector2i(20, 10), sf::Vector2i(10, 10)).GenerateRegions(cells, regions);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0]->GetRegionID(), before + 1);
    EXPECT_EQ(regions[1]->GetRegionID(), before + 2);
    // The mean of 0 to 9 is 4.5, cut to 4 by integer division; the second block gives 14 from 14.5
    // in the same way.
    EXPECT_EQ(regions[0]->GetCenter(), sf::Vector2i(4, 4));
    EXPECT_EQ(regions[1]->GetCenter(), sf::Vector2i(14, 4));
    EXPECT_EQ(regions[0]->GetCells().size(), 100u);
    ASSERT_EQ(regions[0]->GetNeighbours().size(), 1u);
    EXPECT_EQ(regions[0]->GetNeighbours()[0], regions[1].get());
    // The region's own number, then its neighbours, each followed by a space.
    EXPECT_EQ(regions[1]->ToString(), std::to_string(before + 2) + ": " + std::to_string(before + 1) + " ");
    for (const CCell& cell : cells)
        EXPECT_NE(cell.region, 0);
}

// Numbers count one grid's regions, not every grid's of the run: a count for
// the whole process would pass the 2^30 a cell holds after some thousands of
// loads of a large map, and every cell would then miss its region.
TEST_F(CCollisionMapTest, EachGridNumbersItsOwnRegions)
{
    for (int grid = 0; grid < 3; ++grid) {
        std::vector<CCell> cells(20 * 10);
        Map::CDynamicRegionsGenerator::Regions regions;
        Map::CDynamicRegionsGenerator generator(sf::Vector2i(20, 10), sf::Vector2i(10, 10));
        generator.GenerateRegions(cells, regions);
        ASSERT_EQ(regions.size(), 2u) << "grid " << grid;
        EXPECT_EQ(regions[0]->GetRegionID(), 1) << "grid " << grid;
        EXPECT_EQ(regions[1]->GetRegionID(), 2) << "grid " << grid;
        EXPECT_EQ(generator.GetLastRegionID(), 2) << "grid " << grid;
    }
    // Regions made later for the same grid follow on from its largest number.
    std::vector<CCell> cells(20 * 10);
    Map::CDynamicRegionsGenerator::Regions regions;
    // The list already holds a region numbered 7, so the two new ones are appended as 8 and 9.
    regions.push_back(std::make_unique<CWalkRegion>(7));
    Map::CDynamicRegionsGenerator(sf::Vector2i(20, 10), sf::Vector2i(10, 10)).GenerateRegions(cells, regions);
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[1]->GetRegionID(), 8);
    EXPECT_EQ(regions[2]->GetRegionID(), 9);
    EXPECT_EQ(cells[0].region, 8);

    // A grid made again for the next map starts from 1 again.
    StderrCapture captured;
    CCollisionMap* grid = Grid32();
    captured.Take();
    for (int load = 0; load < 2; ++load) {
        grid->Initialize(sf::Vector2i(128, 128));
        ASSERT_FALSE(grid->GetWalkRegions().empty());
        EXPECT_EQ(grid->GetWalkRegions().front()->GetRegionID(), 1) << "load " << load;
        // The scan starts at (0, 0), so this cell is in the first region; finding it shows that
        // the stored number leads to the right object.
        EXPECT_EQ(grid->GetRegionByCell(sf::Vector2i(0, 0)), grid->GetWalkRegions().front().get()) << "load " << load;
    }
}

TEST_F(CCollisionMapTest, AWallSplitsABlockIntoTwoRegionsAndBlockedCellsGetNone)
{
    std::vector<CCell> cells(10 * 10);
    // Blocks column 5 over the full height: columns 0 to 4 leave 50 cells, columns 6 to 9 leave
    // 40.
    for (int y = 0; y < 10; ++y)
        cells[5 + y * 10].blocked = true;
    Map::CDynamicRegionsGenerator::Regions regions;
    Map::CDynamicRegionsGenerator(sf::Vector2i(10, 10), sf::Vector2i(10, 10)).GenerateRegions(cells, regions);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0]->GetCells().size(), 50u);
    EXPECT_EQ(regions[1]->GetCells().size(), 40u);
    // Neighbours come from crossing a block border, and this grid is a single block.
    EXPECT_TRUE(regions[0]->GetNeighbours().empty());
    EXPECT_EQ(cells[5].region, 0);
    EXPECT_EQ(cells[0].region, regions[0]->GetRegionID());
    EXPECT_EQ(cells[9].region, regions[1]->GetRegionID());
}

// Grids with walls, rooms and scattered rocks, of sizes that are not whole
// blocks: the generator's regions, cells, centres, neighbours and numbers are
// those of the rules followed step by step.
TEST_F(CCollisionMapTest, WalkRegionsOfWalledGridsFollowTheRules)
{
    // Besides partial blocks, this has one exact block and grids a single cell wide or high.
    const sf::Vector2i sizes[] = {{37, 23}, {64, 41}, {10, 10}, {1, 57}, {93, 1}};
    // The fixed seed draws the same rocks on each run.
    std::mt19937 draw(11);
    for (const sf::Vector2i& size : sizes) {
        for (int round = 0; round < 3; ++round) {
            std::vector<CCell> cells(static_cast<size_t>(size.x * size.y));
            // The chance is 0, 0.15 and 0.3 by round, so the first round has walls alone.
            std::bernoulli_distribution rock(0.15 * round);
            // Walls stand in each column with x % 13 == 6, with gaps at y % 9 == 4, and in each
            // row with y % 11 == 3, with gaps at x % 7 == 2. The rock is drawn first, so each cell
            // uses one draw whether or not a wall covers it.
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                    cells[x + y * size.x].blocked = rock(draw) || (x % 13 == 6 && y % 9 != 4) || (y % 11 == 3 && x % 7 != 2);
            const SRuleRegions rules = RegionsByTheRules(cells, size);
            Map::CDynamicRegionsGenerator::Regions regions;
            const int first = 1;
            Map::CDynamicRegionsGenerator(size, sf::Vector2i(10, 10)).GenerateRegions(cells, regions);
            const std::string where = std::to_string(size.x) + " x " + std::to_string(size.y) + ", round " +
                                      std::to_string(round);
            // Must stop here on a mismatch, because the loop indexes both lists with i.
            ASSERT_EQ(regions.size(), rules.cells.size()) << where;
            for (size_t i = 0; i < regions.size(); ++i) {
                EXPECT_EQ(regions[i]->GetRegionID(), first + static_cast<int>(i)) << where;
                // Compares the order as well as the set of cells.
                EXPECT_EQ(regions[i]->GetCells(), rules.cells[i]) << where << ", region " << i;
                std::vector<int> neighbours;
                for (const CWalkRegion* n : regions[i]->GetNeighbours())
                    neighbours.push_back(n->GetRegionID() - first + 1);
                EXPECT_EQ(neighbours, rules.neighbours[i]) << where << ", region " << i;
                sf::Vector2i sum;
                for (const sf::Vector2i& c : rules.cells[i])
                    sum += c;
                // Never 0, since the rules give no region without cells.
                const int n = static_cast<int>(rules.cells[i].size());
                EXPECT_EQ(regions[i]->GetCenter(), sf::Vector2i(sum.x / n, sum.y / n)) << where;
            }
            for (size_t c = 0; c < cells.size(); ++c)
                EXPECT_EQ(cells[c].region, rules.cellRegion[c] ? rules.cellRegion[c] + first - 1 : 0) << where;
        }
    }
}

// Cells given at once are packed into their box when it is small; a box as
// wide or as high as 256 is not (its width would not fit the byte it is kept
// in), and its cells still come back as given.
TEST_F(CCollisionMapTest, ARegionGivesBackTheCellsOfAnyBox)
{
    // The widths 255 and 256 stand on either side of the packing limit. The third row also starts
    // at a negative x, so positions must be kept relative to the box.
    const std::vector<std::vector<sf::Vector2i>> rows = {
        {{3, 4}, {18, 19}, {10, 4}},        // 16 x 16
        {{0, 0}, {254, 0}},                 // 255 wide
        {{-5, 7}, {250, 7}, {100, 7}},      // 256 wide
        {{2, 0}, {2, 255}},                 // 256 high
        {{0, 0}, {300, 300}},               // far apart
    };
    for (const std::vector<sf::Vector2i>& cells : rows) {
        CWalkRegion region(1);
        region.AddNewCells(cells);
        EXPECT_EQ(region.GetCells(), cells) << cells.back().x << "," << cells.back().y;
        sf::Vector2i sum;
        for (const sf::Vector2i& c : cells)
            sum += c;
        // The mean is cut to whole cells: the first row gives 31 / 3 = 10 and 27 / 3 = 9.
        const int n = static_cast<int>(cells.size());
        EXPECT_EQ(region.GetCenter(), sf::Vector2i(sum.x / n, sum.y / n));
    }
}

TEST_F(CCollisionMapTest, ARegionHoldsACellOnce)
{
    CWalkRegion region(7);
    region.AddCell(sf::Vector2i(2, 4));
    region.AddCell(sf::Vector2i(5, 4));
    const sf::Vector2i centre = region.GetCenter();
    // If the repeated cell were counted, the centre would move from 7 / 2 = 3 to 12 / 3 = 4.
    region.AddCell(sf::Vector2i(5, 4));
    EXPECT_EQ(region.GetCells().size(), 2u);
    EXPECT_EQ(region.GetCenter(), centre);
    EXPECT_EQ(centre, sf::Vector2i(3, 4));
    CWalkRegion other(8);
    region.AddNeighbour(&other);
    // A repeated neighbour adds no second entry.
    region.AddNeighbour(&other);
    other.AddNeighbour(&region);
    EXPECT_EQ(region.GetNeighbours().size(), 1u);
    EXPECT_EQ(other.GetNeighbours().size(), 1u);
}

// Cells given at once, near together or far apart, then one by one: the
// region holds them in the order given, once each, with their mean.
TEST_F(CCollisionMapTest, ARegionKeepsCellsGivenAtOnceInOrder)
{
    // The first batch fits a box of 10 by 10 cells; the second is 301 wide.
    const std::vector<std::vector<sf::Vector2i>> batches = {{{31, 7}, {30, 8}, {39, 16}, {32, 7}},
                                                             {{0, 0}, {300, 2}}};
    for (const std::vector<sf::Vector2i>& batch : batches) {
        CWalkRegion region(9);
        region.AddNewCells(batch);
        // Already given in the batch, so it must be recognised however the batch is stored.
        region.AddCell(batch[1]);
        // Lies outside the box of either batch, so the region has to take a cell beyond the area
        // it started with. For the second batch the mean becomes 305 / 3 = 101 and 92 / 3 = 30.
        region.AddCell(sf::Vector2i(5, 90));
        std::vector<sf::Vector2i> expected = batch;
        expected.push_back(sf::Vector2i(5, 90));
        EXPECT_EQ(region.GetCells(), expected);
        sf::Vector2i sum;
        for (const sf::Vector2i& cell : expected)
            sum += cell;
        const int n = static_cast<int>(expected.size());
        EXPECT_EQ(region.GetCenter(), sf::Vector2i(sum.x / n, sum.y / n));
    }
}

}  // namespace
