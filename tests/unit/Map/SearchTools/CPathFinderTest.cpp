// Paths on the walkability grid of a small current map: hand-worked costs and
// cells, no way at all, start and goal in one cell, the footprint a living
// path leaves on the densities, and a grid more than 1024 cells wide.
#include "Map/SearchTools/CPathFinder.h"

#include "Logic/PhysicalCategories.h"
#include "Map/CCollisionMap.h"
#include "Map/SearchTools/CAStarSearch.h"
#include "Map/SearchTools/CPath.h"
#include "Map/SearchTools/CWaypointCell.h"
#include "../MapTestSupport.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class CPathFinderTest : public MapTest
{
protected:
    // A current map of w by h tiles (four cells each way per tile); the cells
    // listed are blocked by walls of one cell each.
    CCollisionMap* Open(int w, int h, const std::vector<sf::Vector2i>& blocked = {})
    {
        mScratch.Write("data/maps/paths.xml", MapText(w, h));
        Map::CMapManager* maps = Map::CMapManager::GetSingleton();
        EXPECT_TRUE(maps->SetMap("data/maps/paths.xml", true, ""));
        for (const sf::Vector2i& cell : blocked) {
            CPhysical* wall = CPhysicalManager::GetSingleton()->Create<CPhysical>(L"");
            wall->SetCategory(PHYSICAL_WALL);
            wall->SetBoundingRect(sf::Vector2f(0.25f, 0.25f));
            wall->SetPosition(sf::Vector2f((cell.x + 0.5f) * 0.25f, (cell.y + 0.5f) * 0.25f), true);
        }
        CCollisionMap* grid = maps->GetCollisionMap();
        grid->Initialize(sf::Vector2i(w * 4, h * 4));
        return grid;
    }

    static std::vector<sf::Vector2i> Column(int x, int height, int gap = -1)
    {
        std::vector<sf::Vector2i> cells;
        for (int y = 0; y < height; ++y)
            if (y != gap)
                cells.emplace_back(x, y);
        return cells;
    }

    // The centre of a cell, in map units.
    static sf::Vector2f At(int x, int y) { return {(x + 0.5f) * 0.25f, (y + 0.5f) * 0.25f}; }

    static std::vector<sf::Vector2i> Cells(const CPath& path)
    {
        std::vector<sf::Vector2i> cells;
        for (unsigned i = 0; i < path.Length(); ++i)
            cells.push_back(path.GetWaypoint(i));
        return cells;
    }

    static void ExpectWalkable(const CCollisionMap& grid, const std::vector<sf::Vector2i>& cells)
    {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_FALSE(grid.GetCollisionByCell(cells[i]));
            if (i > 0) {
                EXPECT_LE(std::abs(cells[i].x - cells[i - 1].x), 1);
                EXPECT_LE(std::abs(cells[i].y - cells[i - 1].y), 1);
            }
        }
    }

    // The cost of the cheapest way between two cells, -1 for none.
    static int Cost(CCollisionMap* grid, sf::Vector2i from, sf::Vector2i to)
    {
        CAStarSearch search;
        const CWaypoint* reached = CPathFinder().FindPath(CWaypointCell(grid, from), CWaypointCell(grid, to), search);
        return reached ? reached->mG : -1;
    }
};

TEST_F(CPathFinderTest, AStepAlongAnAxisCostsFiftyAndADiagonalOneHundred)
{
    CCollisionMap* grid = Open(4, 4);
    EXPECT_EQ(Cost(grid, {0, 0}, {3, 0}), 150);
    EXPECT_EQ(Cost(grid, {0, 0}, {3, 3}), 300);
    EXPECT_EQ(Cost(grid, {2, 5}, {2, 5}), 0);
}

TEST_F(CPathFinderTest, StartAndGoalInOneCellMakeAPathOfThatCell)
{
    Open(4, 4);
    CPath* path = nullptr;
    ASSERT_TRUE(CPathFinder().FindPath(sf::Vector2f(1.3f, 1.3f), sf::Vector2f(1.4f, 1.45f), sf::Vector2f(0.5f, 0.5f), path));
    ASSERT_NE(path, nullptr);
    std::unique_ptr<CPath> owned(path);
    EXPECT_EQ(Cells(*path), (std::vector<sf::Vector2i>{{5, 5}}));
    EXPECT_EQ(path->GetSize(), sf::Vector2i(2, 2));
}

TEST_F(CPathFinderTest, TheWayGoesThroughTheOnlyGap)
{
    CCollisionMap* grid = Open(4, 4, Column(8, 16, 15));
    EXPECT_EQ(Cost(grid, {6, 14}, {10, 14}), 300);
    CPath* path = nullptr;
    ASSERT_TRUE(CPathFinder().FindPath(At(6, 14), At(10, 14), sf::Vector2f(0.25f, 0.25f), path));
    std::unique_ptr<CPath> owned(path);
    const std::vector<sf::Vector2i> cells = Cells(*path);
    // Down to the gap, through it and up again: two diagonals and two straight steps.
    EXPECT_EQ(cells.front(), sf::Vector2i(6, 14));
    EXPECT_EQ(cells.back(), sf::Vector2i(10, 14));
    EXPECT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[2], sf::Vector2i(8, 15));
    ExpectWalkable(*grid, cells);
}

TEST_F(CPathFinderTest, NoWayAnswersFalseAndNoPath)
{
    struct Case
    {
        const char* what;
        sf::Vector2f from;
        sf::Vector2f to;
    };
    // Column 8 walls the left half off from the right; cell (3, 3) is blocked too.
    std::vector<sf::Vector2i> blocked = Column(8, 16);
    blocked.emplace_back(3, 3);
    CCollisionMap* grid = Open(4, 4, blocked);
    for (const Case& c : {Case{"walled off", At(2, 2), At(12, 2)}, Case{"goal on a wall", At(2, 2), At(8, 4)},
                          Case{"goal in a blocked cell", At(0, 0), At(3, 3)}, Case{"start blocked", At(3, 3), At(0, 0)}}) {
        SCOPED_TRACE(c.what);
        CPath* path = reinterpret_cast<CPath*>(&blocked);
        EXPECT_FALSE(CPathFinder().FindPath(c.from, c.to, sf::Vector2f(0.25f, 0.25f), path));
        EXPECT_EQ(path, nullptr);
    }
    EXPECT_EQ(Cost(grid, {2, 2}, {12, 2}), -1);
}

TEST_F(CPathFinderTest, WithoutAMapThereIsNoPath)
{
    Map::CMapManager::GetSingleton()->GetCollisionMap()->Initialize(sf::Vector2i(0, 0));
    CPath* path = nullptr;
    EXPECT_FALSE(CPathFinder().FindPath(sf::Vector2f(1.0f, 1.0f), sf::Vector2f(2.0f, 2.0f), sf::Vector2f(1.0f, 1.0f), path));
    EXPECT_EQ(path, nullptr);
}

TEST_F(CPathFinderTest, ALivingPathWeighsOnItsFootprintUntilDeleted)
{
    CCollisionMap* grid = Open(4, 4);
    CWaypointCell first(grid, {3, 3});
    CWaypointCell second(grid, {4, 3});
    second.mParent = &first;
    auto path = std::make_unique<CPath>(sf::Vector2i(2, 2), &second);
    EXPECT_EQ(path->Length(), 2u);
    const int expected[3][2] = {{5, 5}, {10, 10}, {5, 5}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_EQ(grid->GetDensityByCell({3 + i, 3 + j}), expected[i][j]) << i << "," << j;
    // A later search pays what the living path put on a cell.
    EXPECT_EQ(Cost(grid, {2, 3}, {4, 3}), 100 + 5 + 10);
    path.reset();
    EXPECT_EQ(grid->GetDensityByRect({0, 0}, {15, 15}), 0);
    EXPECT_EQ(Cost(grid, {2, 3}, {4, 3}), 100);
}

TEST_F(CPathFinderTest, HandsOutCellsAndAsksForANewPathAtHalfWay)
{
    Open(4, 4);
    CPath* found = nullptr;
    ASSERT_TRUE(CPathFinder().FindPath(At(1, 2), At(7, 2), sf::Vector2f(0.25f, 0.25f), found));
    std::unique_ptr<CPath> path(found);
    ASSERT_EQ(path->Length(), 7u);
    for (int x = 1; x <= 3; ++x) {
        EXPECT_FALSE(path->ShouldBeUpdated());
        EXPECT_EQ(path->GetNextWaypoint(), sf::Vector2i(x, 2));
    }
    EXPECT_TRUE(path->ShouldBeUpdated());
    const CPath empty;
    EXPECT_EQ(empty.GetSize(), sf::Vector2i(1, 1));
    EXPECT_EQ(empty.Length(), 0u);
}

TEST_F(CPathFinderTest, CellsOfAWideGridKeepApart)
{
    // 1040 cells wide: (1030, 0) and (6, 1) would share a hash of y * 1024 + x.
    CCollisionMap* grid = Open(260, 1);
    EXPECT_NE(CWaypointCell(grid, {1024, 0}).GetHash(), CWaypointCell(grid, {0, 1}).GetHash());
    EXPECT_EQ(Cost(grid, {1030, 0}, {6, 1}), 1023 * 50 + 100);
    CPath* found = nullptr;
    ASSERT_TRUE(CPathFinder().FindPath(At(1030, 0), At(6, 1), sf::Vector2f(0.25f, 0.25f), found));
    std::unique_ptr<CPath> path(found);
    ASSERT_EQ(path->Length(), 1025u);
    EXPECT_EQ(path->GetWaypoint(0), sf::Vector2i(1030, 0));
    EXPECT_EQ(path->GetWaypoint(1024), sf::Vector2i(6, 1));
    ExpectWalkable(*grid, Cells(*path));
}

}  // namespace
