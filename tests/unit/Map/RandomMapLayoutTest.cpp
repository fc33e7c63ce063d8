// The layouts and placing steps of random maps: tunnels, step distance, the
// dug share, walls along the rock and the boss arenas' ends.
#include "Map/CRandomMapGenerator.h"

#include "../Support/StderrCapture.h"
#include "GeneratorTestSupport.h"

namespace {

// These tests call the generator's steps one at a time and look at the grid between them, where 1
// is dug and 0 is rock. PrepareFields starts each layout afresh, digging follows, and placing
// reads what was dug. The arena tests instead generate whole levels and search the map text.
// Captures keep the generator's messages off the test output.
class RandomMapLayoutTest : public GeneratorTest
{
};

TEST_F(RandomMapLayoutTest, TunnelsAndStepDistances)
{
    mGen->PrepareFields(Desc(10, 0));
    // A tunnel from a field to itself digs nothing, whatever its width.
    EXPECT_EQ(mGen->GenerateStraightTunnel({3, 3}, {3, 3}, 3), 0u);
    // Half-field steps from a: the first lands in a's own field, the last in b's.
    EXPECT_EQ(mGen->GenerateStraightTunnel({0, 0}, {4, 0}, 1), 5u);
    EXPECT_EQ(mGen->GetField(0, 0), 1);
    EXPECT_EQ(mGen->GetField(5, 0), 0);
    EXPECT_EQ(mGen->DistanceDijkstra({1, 0}, {1, 0}), 0u);
    EXPECT_EQ(mGen->DistanceDijkstra({1, 0}, {4, 0}), 3u);
    // Row 8 is dug as well but rock lies between it and row 0, so both ends are open and still no
    // way joins them.
    mGen->GenerateStraightTunnel({0, 8}, {4, 8}, 1);
    EXPECT_EQ(mGen->DistanceDijkstra({1, 0}, {2, 8}), CRandomMapGenerator::kNoWay);
}

TEST_F(RandomMapLayoutTest, TheGraphDigsAtLeastItsShareAndAllRockDigsNothing)
{
    srand(8);
    mGen->PrepareFields(Desc(32, 50));
    StderrCapture captured;
    ASSERT_TRUE(mGen->GenerateMap());
    // Half of 32 x 32 = 1024 fields may stay rock, which leaves at least 512 to dig.
    EXPECT_GE(mGen->GetFreeFields(), 512u);
    mGen->PrepareFields(Desc(32, 100));
    ASSERT_TRUE(mGen->GenerateMap());
    EXPECT_EQ(mGen->GetFreeFields(), 0u);
    // Without a single free field there is no place for a region, so the step reports failure.
    EXPECT_FALSE(mGen->PlaceRegions());
    mGen->PrepareFields(Desc(16, 30));
    ASSERT_TRUE(mGen->GenerateTunnelsFromRandomCenter());
    // 30 percent rock on 16 x 16 = 256 fields leaves 179.2 to dig, rounded down here.
    EXPECT_GE(mGen->GetFreeFields(), 179u);
    captured.Take();
}

TEST_F(RandomMapLayoutTest, WallsStandOnRockNextToOpenGroundOnly)
{
    mGen->PrepareFields(Desc(6, 0));
    mGen->GenerateStraightTunnel({0, 2}, {5, 2}, 1);
    StderrCapture captured;
    ASSERT_TRUE(mGen->PlaceWalls());
    captured.Take();
    const auto walls = Positions(mGen->GetMapText(), "<obj code=\"iw\"");
    // Rows 1 and 3 along the dug row 2; the map's edge gets none.
    EXPECT_EQ(walls.size(), 12u);
    for (const sf::Vector2f& w : walls)
        EXPECT_EQ(mGen->GetField(static_cast<int>(w.x), static_cast<int>(w.y)), 0);
}

TEST_F(RandomMapLayoutTest, TheFinalArenaHasNoExitABossAtWholeUnitsAndTheDoorOutside)
{
    srand(12);
    ASSERT_TRUE(Generate(mScratch / "final.xml", Desc(32, 0, 2)));
    const std::string text = mGen->GetMapText();
    EXPECT_EQ(text.find("name=\"exit\""), std::string::npos);
    // The boss stands at 32 / 2 = 16 on both axes, written without a fraction.
    EXPECT_NE(text.find("<obj code=\"boss\" x=\"16\" y=\"16\""), std::string::npos);
    EXPECT_NE(text.find("<obj code=\"invisible-door\" x=\"-5\" y=\"-5\">"), std::string::npos);
    EXPECT_NE(text.find("\t\t\t\tplay-cutscene data/cutscene/enddemo.xml\n"), std::string::npos);
    srand(12);
    ASSERT_TRUE(Generate(mScratch / "boss.xml", Desc(32, 0, 1)));
    const auto doors = Positions(mGen->GetMapText(), "<obj code=\"door\"");
    ASSERT_FALSE(doors.empty());
    for (const sf::Vector2f& d : doors)
        EXPECT_FLOAT_EQ(d.x, 29.5f);
    EXPECT_NE(mGen->GetMapText().find("<text>load-playlist data/music/testpl.xml</text>"), std::string::npos);
}

TEST_F(RandomMapLayoutTest, ABossLevelWithoutItsBossOrDoorFails)
{
    // The set has tiles and a doodah but neither a boss nor a door, so both kinds of boss level
    // must be refused.
    ASSERT_TRUE(Load(R"(<root type="map-gen"><set name="green"><tiles><tile image="data/t/grass.png"/></tiles>
      <doodahs><doodah file="data/t/grass.png" z="foreground"/></doodahs></set></root>)"));
    srand(3);
    EXPECT_FALSE(Generate(mScratch / "boss.xml", Desc(32, 0, 1)));
    EXPECT_FALSE(Generate(mScratch / "final.xml", Desc(32, 0, 2)));
}

}  // namespace
