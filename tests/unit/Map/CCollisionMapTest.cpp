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

#include <climits>
#include <memory>

namespace {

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
    captured.Take();
    EXPECT_EQ(grid->GetSize(), sf::Vector2i(128, 128));
    EXPECT_EQ(grid->GetCellsPerUnit(), sf::Vector2f(4, 4));
    EXPECT_EQ(grid->GetUnitsPerCell(), sf::Vector2f(0.25f, 0.25f));
    EXPECT_TRUE(grid->GetCollisionByCell(sf::Vector2i(-1, 0)));
    EXPECT_TRUE(grid->GetCollisionByCell(sf::Vector2i(128, 5)));
    EXPECT_FALSE(grid->GetCollisionByCell(sf::Vector2i(127, 127)));
    EXPECT_EQ(grid->GetCellByCoords(sf::Vector2f(-0.3f, 40.0f)), sf::Vector2i(0, 127));
    EXPECT_EQ(grid->GetCoordsByCell(sf::Vector2i(5, 9)), sf::Vector2f(1.25f, 2.25f));
    EXPECT_EQ(grid->ConvertSizeToCells(sf::Vector2f(1.0f, 0.6f)), sf::Vector2i(4, 2));
}

TEST_F(CCollisionMapTest, WallsDoorsAndObstaclesMarkTheirRectangleOthersNothing)
{
    StderrCapture captured;
    CCollisionMap* grid = Grid32();
    captured.Take();
    CPhysical* obstacle = Place(PHYSICAL_OBSTACLE, sf::Vector2f(10, 10), sf::Vector2f(2, 1));
    Place(PHYSICAL_WALL, sf::Vector2f(0.5f, 0.5f), sf::Vector2f(1, 1));
    Place(PHYSICAL_MONSTER, sf::Vector2f(20, 20), sf::Vector2f(3, 3));
    Place(PHYSICAL_PLAYER, sf::Vector2f(25, 25), sf::Vector2f(3, 3));
    grid->Initialize(sf::Vector2i(128, 128));
    // trunc(9.02 * 4) to trunc(10.98 * 4) and trunc(9.51 * 4) to trunc(10.49 * 4).
    EXPECT_TRUE(grid->GetCollisionByRect(sf::Vector2i(36, 38), sf::Vector2i(43, 41)));
    for (sf::Vector2i free : {sf::Vector2i(35, 39), sf::Vector2i(44, 39), sf::Vector2i(40, 37), sf::Vector2i(40, 42)})
        EXPECT_FALSE(grid->GetCollisionByCell(free)) << free.x << "," << free.y;
    EXPECT_TRUE(grid->GetCollisionByCell(sf::Vector2i(3, 3)));
    EXPECT_FALSE(grid->GetCollisionByCell(sf::Vector2i(4, 0)));
    EXPECT_FALSE(grid->GetCollisionByRect(sf::Vector2i(70, 70), sf::Vector2i(110, 110)));
    EXPECT_FALSE(grid->GetCollisionByRect(sf::Vector2i(40, 40), sf::Vector2i(36, 38)));  // an empty block
    EXPECT_EQ(grid->GetRegionByCell(sf::Vector2i(40, 39)), nullptr);
    EXPECT_NE(grid->GetRegionByCell(sf::Vector2i(50, 50)), nullptr);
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
    EXPECT_EQ(grid->GetDensityByRect(sf::Vector2i(2, 2), sf::Vector2i(6, 6)), INT_MAX);
    // A footprint of 2 by 2 cells at each of the waypoints (13, 13) and (14, 13),
    // of a path that no grid holds yet.
    CWaypointCell first(grid, {13, 13});
    CWaypointCell second(grid, {14, 13});
    second.mParent = &first;
    const CPath path(sf::Vector2i(2, 2), &second, nullptr);
    EXPECT_EQ(grid->GetDensityByRect(sf::Vector2i(13, 13), sf::Vector2i(15, 14)), 0);
    grid->AddPath(path);
    EXPECT_EQ(grid->GetDensityByCell(sf::Vector2i(13, 13)), 5);
    EXPECT_EQ(grid->GetDensityByCell(sf::Vector2i(13, 14)), 5);
    EXPECT_EQ(grid->GetDensityByCell(sf::Vector2i(14, 14)), 10);
    EXPECT_EQ(grid->GetDensityByCell(sf::Vector2i(15, 13)), 5);
    EXPECT_EQ(grid->GetDensityByRect(sf::Vector2i(14, 13), sf::Vector2i(15, 13)), 15);
    EXPECT_EQ(grid->GetDensityByRect(sf::Vector2i(15, 15), sf::Vector2i(14, 14)), 0);
    grid->ModifyPath(path, 2);
    EXPECT_EQ(grid->GetDensityByCell(sf::Vector2i(14, 13)), 14);
    grid->ModifyPath(path, -2);
    grid->RemovePath(path);
    EXPECT_EQ(grid->GetDensityByRect(sf::Vector2i(13, 13), sf::Vector2i(15, 14)), 0);
    // A footprint reaching past the grid's corner keeps to the cells there are.
    CWaypointCell corner(grid, {127, 127});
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
    ASSERT_TRUE(grid->FindPath(sf::Vector2f(1.1f, 1.1f), sf::Vector2f(2.1f, 1.1f), sf::Vector2f(0.25f, 0.25f), found));
    ASSERT_NE(found, nullptr);
    std::unique_ptr<CPath> path(found);
    ASSERT_EQ(path->Length(), 5u);
    EXPECT_EQ(path->GetWaypoint(0), sf::Vector2i(4, 4));
    EXPECT_EQ(path->GetWaypoint(4), sf::Vector2i(8, 4));
    EXPECT_EQ(grid->GetDensityByRect(sf::Vector2i(4, 4), sf::Vector2i(8, 4)), 25);
    path.reset();
    EXPECT_EQ(grid->GetDensityByRect(sf::Vector2i(0, 0), sf::Vector2i(127, 127)), 0);

    Place(PHYSICAL_WALL, sf::Vector2f(2.5f, 2.5f), sf::Vector2f(1, 1));
    grid->Initialize(sf::Vector2i(128, 128));
    EXPECT_FALSE(grid->FindPath(sf::Vector2f(1.1f, 1.1f), sf::Vector2f(2.5f, 2.5f), sf::Vector2f(0.25f, 0.25f), found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(CCollisionMapTest, AnOpenGridOfTwoBlocksMakesTwoLinkedRegions)
{
    std::vector<CCell> cells(20 * 10);
    Map::CDynamicRegionsGenerator::Regions regions;
    const int before = Map::CDynamicRegionsGenerator::GetLastRegionID();
    Map::CDynamicRegionsGenerator(sf::Vector2i(20, 10), sf::Vector2i(10, 10)).GenerateRegions(cells, regions);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0]->GetRegionID(), before + 1);
    EXPECT_EQ(regions[1]->GetRegionID(), before + 2);
    EXPECT_EQ(regions[0]->GetCenter(), sf::Vector2i(4, 4));
    EXPECT_EQ(regions[1]->GetCenter(), sf::Vector2i(14, 4));
    EXPECT_EQ(regions[0]->GetCells().size(), 100u);
    ASSERT_EQ(regions[0]->GetNeighbours().size(), 1u);
    EXPECT_EQ(regions[0]->GetNeighbours()[0], regions[1].get());
    EXPECT_EQ(regions[1]->ToString(), std::to_string(before + 2) + ": " + std::to_string(before + 1) + " ");
    for (const CCell& cell : cells)
        EXPECT_NE(cell.region, 0);
}

TEST_F(CCollisionMapTest, AWallSplitsABlockIntoTwoRegionsAndBlockedCellsGetNone)
{
    std::vector<CCell> cells(10 * 10);
    for (int y = 0; y < 10; ++y)
        cells[5 + y * 10].blocked = true;
    Map::CDynamicRegionsGenerator::Regions regions;
    Map::CDynamicRegionsGenerator(sf::Vector2i(10, 10), sf::Vector2i(10, 10)).GenerateRegions(cells, regions);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0]->GetCells().size(), 50u);
    EXPECT_EQ(regions[1]->GetCells().size(), 40u);
    EXPECT_TRUE(regions[0]->GetNeighbours().empty());
    EXPECT_EQ(cells[5].region, 0);
    EXPECT_EQ(cells[0].region, regions[0]->GetRegionID());
    EXPECT_EQ(cells[9].region, regions[1]->GetRegionID());
}

TEST_F(CCollisionMapTest, ARegionHoldsACellOnce)
{
    CWalkRegion region(7);
    region.AddCell(sf::Vector2i(2, 4));
    region.AddCell(sf::Vector2i(5, 4));
    const sf::Vector2i centre = region.GetCenter();
    region.AddCell(sf::Vector2i(5, 4));
    EXPECT_EQ(region.GetCells().size(), 2u);
    EXPECT_EQ(region.GetCenter(), centre);
    EXPECT_EQ(centre, sf::Vector2i(3, 4));
    CWalkRegion other(8);
    region.AddNeighbour(&other);
    region.AddNeighbour(&other);
    other.AddNeighbour(&region);
    EXPECT_EQ(region.GetNeighbours().size(), 1u);
    EXPECT_EQ(other.GetNeighbours().size(), 1u);
}

}  // namespace
