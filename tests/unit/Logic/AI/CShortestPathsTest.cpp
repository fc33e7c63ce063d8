// Path fields on small maps: the directions next to the player, the search
// radius, the way around a wall, a monster walking it, and blocked
// footprints that keep their flags within the direction bits.
#include "Logic/AI/CShortestPaths.h"

#include "../../Support/StderrCapture.h"
#include "Logic/AI/CAISchemeManager.h"
#include "Logic/AI/CQuickChaserScheme.h"
#include "Map/CCollisionMap.h"
#include "../../Map/MapTestSupport.h"
#include "AITestSupport.h"

#include <cmath>

namespace {

class CShortestPathsTest : public MapTest
{
protected:
    ~CShortestPathsTest() override { ForgetPlayers(); }

    // A grass map of that size in tiles, with walls given as centre and size.
    CCollisionMap* World(int width, int height, const std::vector<std::pair<sf::Vector2f, sf::Vector2f>>& walls = {})
    {
        mScratch.Write("data/maps/f.xml", MapText(width, height));
        Quietly([&] { EXPECT_TRUE(Map::CMapManager::GetSingleton()->SetMap("data/maps/f.xml", true, "")); });
        for (const auto& wall : walls) {
            CPhysical* physical = CPhysicalManager::GetSingleton()->Create<CPhysical>(L"");
            physical->SetCategory(PHYSICAL_WALL);
            physical->SetPosition(wall.first, true);
            physical->SetBoundingRect(wall.second);
        }
        CCollisionMap* grid = Map::CMapManager::GetSingleton()->GetCollisionMap();
        grid->Initialize(grid->GetSize());
        return grid;
    }

    CShortestPaths* Field(float clearance = 0.99f)
    {
        mField.Initialize(L"player0", 10.0f, clearance);
        return &mField;
    }

    CShortestPaths mField{false};
};

TEST_F(CShortestPathsTest, NextToThePlayerTheStepsLeadBack)
{
    World(3, 3);
    MakePlayer(0, sf::Vector2f(0.1f, 0.1f));
    CShortestPaths* field = Field();
    const struct
    {
        int x, y, flags;
    } cells[] = {
        {0, 0, 32}, {1, 0, 2}, {0, 1, 8}, {1, 1, 10}, {2, 2, 10}, {2, 1, 2}, {1, 2, 8}, {8, 0, 2},
        {9, 0, 1},  // one map unit does not fit beyond column 8
    };
    for (const auto& c : cells)
        EXPECT_EQ(field->GetCell(sf::Vector2i(c.x, c.y)), c.flags) << c.x << "," << c.y;
}

TEST_F(CShortestPathsTest, OnlyCellsWithinTheRadiusGetDirections)
{
    World(30, 30);
    MakePlayer(0, sf::Vector2f(15.1f, 15.1f));
    CShortestPaths* field = Field();
    EXPECT_EQ(field->GetTargetCell(), sf::Vector2i(60, 60));
    EXPECT_EQ(field->GetCell(sf::Vector2i(99, 60)), 2);
    EXPECT_EQ(field->GetCell(sf::Vector2i(100, 60)), 1);
    sf::Vector2f waypoint;
    EXPECT_FALSE(field->GetNextWayPoint(sf::Vector2f(25.1f, 15.1f), &waypoint, false));
}

TEST_F(CShortestPathsTest, NoPlayerNoDirections)
{
    World(3, 3);
    CShortestPaths* field = Field();
    sf::Vector2f waypoint;
    EXPECT_EQ(field->GetCell(sf::Vector2i(1, 0)), 1);
    EXPECT_FALSE(field->GetNextWayPoint(sf::Vector2f(0.5f, 0.5f), &waypoint, false));
}

TEST_F(CShortestPathsTest, TheFieldLeadsAroundAWall)
{
    // A wall two tiles high in column 2 of a 4 by 3 map; the way is through the bottom row.
    CCollisionMap* grid = World(4, 3, {{sf::Vector2f(2.5f, 1.0f), sf::Vector2f(1.0f, 2.0f)}});
    ASSERT_TRUE(grid->GetCollisionByRect(sf::Vector2i(8, 0), sf::Vector2i(11, 7)));
    ASSERT_FALSE(grid->GetCollisionByRect(sf::Vector2i(0, 8), sf::Vector2i(15, 11)));
    MakePlayer(0, sf::Vector2f(0.6f, 0.6f));
    CShortestPaths* field = Field();
    // Followed step by step from beyond the wall, the field reaches the player and never
    // puts the footprint into the wall.
    sf::Vector2i cell(12, 1);
    int steps = 0;
    while (field->GetCell(cell) != CShortestPaths::fStart && steps < 100) {
        const signed char flags = field->GetCell(cell);
        ASSERT_FALSE(flags & CShortestPaths::fOpen) << cell.x << "," << cell.y;
        ASSERT_FALSE(grid->GetCollisionByRect(cell, cell + sf::Vector2i(3, 3)));
        cell.x += ((flags & 4) ? 1 : 0) - ((flags & 2) ? 1 : 0);
        cell.y += ((flags & 16) ? 1 : 0) - ((flags & 8) ? 1 : 0);
        ++steps;
    }
    EXPECT_EQ(cell, sf::Vector2i(2, 2));
    EXPECT_GE(steps, 14);
    EXPECT_LT(steps, 40);
}

TEST_F(CShortestPathsTest, BlockedFootprintsKeepTheirFlagsWithinTheDirectionBits)
{
    // Pillars everywhere: many blocked footprints overlap on the same cells.
    std::vector<std::pair<sf::Vector2f, sf::Vector2f>> pillars;
    for (int y = 1; y < 8; y += 2)
        for (int x = 1; x < 8; x += 2)
            pillars.push_back({sf::Vector2f(x + 0.125f, y + 0.125f), sf::Vector2f(0.25f, 0.25f)});
    World(9, 9, pillars);
    MakePlayer(0, sf::Vector2f(4.6f, 4.6f));
    CShortestPaths* field = Field(1.99f);
    int marked = 0;
    for (int y = 0; y < field->GetSize().y; ++y) {
        for (int x = 0; x < field->GetSize().x; ++x) {
            const signed char flags = field->GetCell(sf::Vector2i(x, y));
            ASSERT_GE(flags, 0);
            ASSERT_LT(flags, 64);
            if ((flags & CShortestPaths::fOpen) && flags != CShortestPaths::fOpen)
                ++marked;
        }
    }
    EXPECT_GT(marked, 0);
}

TEST_F(CShortestPathsTest, AMonsterReachesThePlayerAroundTheWall)
{
    // Far enough apart that the straight chase of the last three units cannot cut through it.
    World(6, 3, {{sf::Vector2f(3.5f, 1.0f), sf::Vector2f(1.0f, 2.0f)}});
    CPlayer* player = MakePlayer(0, sf::Vector2f(0.6f, 0.6f));
    CAISchemeManager::GetSingleton();
    // The registry's fields were made before this map; they take it at their next rebuild.
    for (CShortestPaths* shared :
         {CQuickChaserScheme::mNarrowPathsToPlayer0.get(), CQuickChaserScheme::mWidePathsToPlayer0.get()})
        shared->Update();
    CEnemy* monster = MakeMonster(sf::Vector2f(5.5f, 0.6f), 0.4f, 3.0f);
    ASSERT_TRUE(AIOf(monster)->SetScheme(L"melee-chaser", nullptr));
    int steps = 0;
    const float dt = 1.0f / 40.0f;
    for (; steps < 400; ++steps) {
        const sf::Vector2f d = player->GetPosition() - monster->GetPosition();
        if (std::hypot(d.x, d.y) < 1.0f)
            break;
        Step(monster, dt);
        // Under the wall, never through it: at most the radius may brush its lower edge
        // (the world's collisions, not run here, push it out).
        const sf::Vector2f at = monster->GetPosition();
        if (at.x > 3.0f && at.x < 4.0f) {
            ASSERT_GT(at.y, 2.0f - 0.4f) << at.x << "," << at.y;
        }
    }
    EXPECT_LT(steps, 400);
}

}  // namespace
