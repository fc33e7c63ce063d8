// The random map generator's part sets and its driver: reading
// "generator.xml", the set for a level, and whole generated levels over many
// seeds, with the refusals of sizes and data it cannot use.
#include "Map/CRandomMapGenerator.h"

#include "../Support/FullDisk.h"
#include "../Support/StderrCapture.h"
#include "GeneratorTestSupport.h"

#include <chrono>
#include <filesystem>

namespace {

// Runs the random map generator on small data sets written to the scratch directory and checks the
// part sets it loads, the fields it carves and the level text it produces. The generator is a
// singleton that the base fixture fills with default data; Load() clears that before it reads a
// test's own text. Generate() runs a whole level under a stderr capture, after which the text, the
// fields and the adjusted description can still be read from the generator. Random choices follow
// srand(), so tests that depend on them seed just before generating.
class CRandomMapGeneratorTest : public GeneratorTest
{
};

// Skipped sets do not make the load fail: it still returns true, names each one on stderr and
// keeps the rest.
TEST_F(CRandomMapGeneratorTest, PartSetsSkipDuplicatesSetsWithoutTilesOrRockDoodahs)
{
    StderrCapture captured;
    ASSERT_TRUE(Load(R"(<root type="map-gen">
      <set name="a"><tiles><tile image="one.png"/></tiles><doodahs><doodah file="d.png" z="foreground"/></doodahs></set>
      <set name="a" level="4"><tiles><tile image="two.png"/></tiles><doodahs><doodah file="d.png" z="background"/></doodahs></set>
      <set name="bare"><doodahs><doodah file="d.png" z="foreground"/></doodahs></set>
      <set name="flat"><tiles><tile image="one.png"/></tiles><doodahs><doodah file="d.png"/></doodahs></set>
      <physicals>
        <monster file="m.xml" level="3" minLevel="1" maxLevel="9"/>
        <loot file="l.xml"/>
        <lair file="r.xml" minLevel="2" maxLevel="5" frequency="0.5"/>
      </physicals></root>)"));
    const std::string err = captured.Take();
    EXPECT_NE(err.find("set a already loaded, omitting...\n"), std::string::npos);
    EXPECT_NE(err.find("set bare doesn't contain any tiles, omitting...\n"), std::string::npos);
    EXPECT_NE(err.find("set flat doesn't contain any doodahs, omitting...\n"), std::string::npos);
    ASSERT_EQ(mGen->GetPartSets().size(), 1u);
    // The first set named "a" wins as a whole. The tile "one.png" and the foreground layer 87 come
    // from it, whereas the second would have brought "two.png" and the background layer.
    const auto& a = mGen->GetPartSets().at("a");
    EXPECT_EQ(a.tiles, std::vector<std::string>{"one.png"});
    EXPECT_EQ(a.doodahs[0].z, 87);
    // The set gives no bounds for doodahs on the ground, so these are the defaults.
    EXPECT_EQ(a.maxDoodahsOnGround, 5);
    EXPECT_EQ(a.minDoodahsOnGround, 2);
    // Sorted by lowest level; "level" replaces both bounds; nothing given covers level 0 only.
    const auto& physicals = mGen->GetPhysicals();
    // The file lists monster, loot and lair with lowest levels 3, 0 and 2, so sorting gives loot,
    // lair, monster. The monster's level="3" overrides its 1 to 9 and leaves 3 to 3.
    ASSERT_EQ(physicals.size(), 3u);
    EXPECT_EQ(physicals[0].type, "loot");
    EXPECT_EQ(physicals[0].maxLevel, 0);
    EXPECT_FLOAT_EQ(physicals[0].frequency, 1.0f);
    EXPECT_EQ(physicals[1].type, "lair");
    EXPECT_EQ(physicals[2].minLevel, 3);
    EXPECT_EQ(physicals[2].maxLevel, 3);
}

TEST_F(CRandomMapGeneratorTest, AFileOfTheWrongTypeOrMissingIsRefused)
{
    const std::string err = StderrOf([&] {
        EXPECT_FALSE(Load("<root type=\"map\"/>"));
        EXPECT_FALSE(mGen->LoadPartSets("data/none.xml"));
    });
    EXPECT_NE(err.find("invalid XML type \"map\", \"map-gen\" expected"), std::string::npos);
    // Load() cleared the fixture's sets before reading, and neither refused file may leave
    // anything behind.
    EXPECT_TRUE(mGen->GetPartSets().empty());
}

// Among the sets whose level is not above the one asked for, the highest level counts, and the
// name breaks a tie.
TEST_F(CRandomMapGeneratorTest, TheSetForALevelIsTheHighestNotAboveItLastByName)
{
    const std::string set = "<tiles><tile image=\"t.png\"/></tiles><doodahs><doodah file=\"d\" z=\"foreground\"/></doodahs>";
    ASSERT_TRUE(Load("<root type=\"map-gen\"><set name=\"c\" level=\"5\">" + set + "</set><set name=\"a\">" + set +
                     "</set><set name=\"b\" level=\"5\">" + set + "</set></root>"));
    EXPECT_EQ(mGen->GetSetForLevel(4), "a");
    // Both "b" and "c" have level 5. "c" wins as the last by name although it comes first in the
    // file.
    EXPECT_EQ(mGen->GetSetForLevel(7), "c");
    ASSERT_TRUE(Load("<root type=\"map-gen\"><set name=\"z\" level=\"3\">" + set + "</set></root>"));
    // The only set starts at level 3, so level 2 has none and the answer is an empty name.
    EXPECT_EQ(mGen->GetSetForLevel(2), "");
}

// Properties of whole levels: every mode over many seeds, sizes and percentages.
TEST_F(CRandomMapGeneratorTest, GeneratedLevelsHoldTheirPropertiesOverManySeeds)
{
    // The sizes and percentages vary with the mode: 0 is an ordinary level, 1 and 2 are boss
    // levels. Boss maps start at 21, the smallest side the generator accepts for them.
    struct Case
    {
        unsigned size;
        float obstacles;
        int bossMode;
    };
    const Case cases[] = {{32, 50, 0}, {20, 40, 0}, {24, 70, 0}, {32, 0, 1}, {21, 0, 2}, {40, 0, 1}};
    int generated = 0;
    for (const Case& c : cases)
        for (int seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE("size " + std::to_string(c.size) + " mode " + std::to_string(c.bossMode) + " seed " +
                         std::to_string(seed));
            srand(static_cast<unsigned>(seed));
            const SRandomMapDesc desc = Desc(c.size, c.obstacles, c.bossMode);
            const std::string path = mScratch / ("maps/rnd" + std::to_string(generated % 2) + ".xml");
            // The two file names are used again and again, so a map cached from an earlier round
            // has to go before GetMap() reads the new file.
            mCache->DropResource(path);
            // A seed may fail to give a level. It is skipped here and held against the total after
            // the loops.
            if (!Generate(path, desc))
                continue;
            ++generated;
            const std::string text = mGen->GetMapText();
            // Inside the map and on open ground (the invisible door stands outside on purpose).
            for (const std::string start : {"<obj code=\"monster", "<obj code=\"lair", "<obj templateFile",
                                            "<obj code=\"boss", "<region", "<sprite"})
                for (const sf::Vector2f& p : Positions(text, start)) {
                    ASSERT_GE(p.x, 0.0f);
                    ASSERT_GE(p.y, 0.0f);
                    ASSERT_LT(p.x, static_cast<float>(c.size));
                    ASSERT_LT(p.y, static_cast<float>(c.size));
                    if (start != "<sprite" && start != "<obj code=\"boss") {
                        // Cutting the position to whole numbers gives its field, so (3.5, 7.5) is
                        // looked up as (3, 7). The generator still holds the fields of the level
                        // just made; 0 marks a field that is not open.
                        EXPECT_NE(mGen->GetField(static_cast<int>(p.x), static_cast<int>(p.y)), 0) << start;
                    }
                }
            const auto entries = Positions(text, "<region name=\"entry\"");
            const auto exits = Positions(text, "<region name=\"exit\"");
            ASSERT_EQ(entries.size(), 1u);
            // Boss mode 2 makes a level without an exit, the other modes make exactly one.
            EXPECT_EQ(exits.size(), c.bossMode == 2 ? 0u : 1u);
            if (!exits.empty()) {
                const CRandomMapGenerator::Field a(static_cast<int>(entries[0].x), static_cast<int>(entries[0].y));
                const CRandomMapGenerator::Field b(static_cast<int>(exits[0].x), static_cast<int>(exits[0].y));
                if (c.bossMode == 0) {
                    // In an ordinary level the exit must be reachable from the entry over the
                    // fields.
                    EXPECT_NE(mGen->DistanceDijkstra(a, b), CRandomMapGenerator::kNoWay);
                }
            }
            // The counts asked for are upper limits. A level with too little room may hold fewer.
            EXPECT_LE(Positions(text, "<obj code=\"monster").size(), desc.monstersCount);
            EXPECT_LE(Positions(text, "<obj code=\"lair").size(), desc.lairsCount);
            EXPECT_LE(Positions(text, "<obj templateFile").size(), desc.lootsCount);
            EXPECT_EQ(CountOf(text, "<obj code=\"boss\""), c.bossMode ? 1 : 0);
            const int ground = CountOf(text, "z=\"onground\"");
            // The default set has the bounds 3 and 6. The upper one is exclusive, so 3, 4 or 5
            // doodahs lie on the ground.
            EXPECT_GE(ground, 3);
            EXPECT_LT(ground, 6);
            // The file reads back as a map of the size asked for.
            Map::CMap* map = mCache->GetMap(path);
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(map->GetSize(), sf::Vector2i(static_cast<int>(c.size), static_cast<int>(c.size)));
            mCache->DropResource(path);
        }
    // Only a few ordinary levels may fail (disconnected areas with too few fields).
    EXPECT_GE(generated, 140);
}

// The second run starts with what the first left in the generator, so equal texts also show that
// nothing of an earlier level carries over.
TEST_F(CRandomMapGeneratorTest, ARunWithTheSameSeedWritesTheSameLevel)
{
    srand(7);
    ASSERT_TRUE(Generate(mScratch / "a.xml", Desc(32, 50)));
    const std::string first = mGen->GetMapText();
    srand(7);
    ASSERT_TRUE(Generate(mScratch / "b.xml", Desc(32, 50)));
    EXPECT_EQ(mGen->GetMapText(), first);
    // GetMapText() and the file must agree, as other tests read the text in place of the file.
    EXPECT_EQ(FileUtils::ReadFromFile(mScratch / "a.xml"), first);
}

// The size check comes before any file is made, and its message reaches both stderr and
// GetLastError(). For boss modes one short side is enough: 32 x 15 is refused just like 20 x 32.
TEST_F(CRandomMapGeneratorTest, ZeroSizesAndSmallBossArenasAreRefusedAndNothingIsWritten)
{
    struct Case
    {
        unsigned x, y;
        int mode;
        const char* message;
    };
    const Case cases[] = {
        {0, 10, 0, "invalid width and/or height: w=0 h=10"},
        {20, 32, 1, "boss maps need at least 21x21 fields: w=20 h=32"},
        {32, 15, 2, "boss maps need at least 21x21 fields: w=32 h=15"},
        {5, 5, 1, "boss maps need at least 21x21 fields: w=5 h=5"},
    };
    for (const Case& c : cases) {
        SRandomMapDesc desc = Desc(10, 50, c.mode);
        // Desc() makes square maps only, so the sides are set one by one afterwards.
        desc.sizeX = c.x;
        desc.sizeY = c.y;
        std::string err;
        EXPECT_FALSE(Generate(mScratch / "small.xml", desc, &err));
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(mGen->GetLastError().find(c.message), std::string::npos);
        // The timer's line for the whole run appears even when the run is refused at once.
        EXPECT_NE(err.find("Whole map:  "), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(mScratch / "small.xml"));
    }
}

// The target file is replaced only by a run that succeeds from start to end. Both a failed step
// and a failed write must leave the text "old" in place.
TEST_F(CRandomMapGeneratorTest, AFailedGenerationOrWriteKeepsTheOldLevel)
{
    const std::string path = mScratch / "maps/level.xml";
    mScratch.Write("maps/level.xml", "old");
    // A step that fails: the region step finds no open field.
    EXPECT_FALSE(Generate(path, Desc(32, 100)));
    EXPECT_EQ(FileUtils::ReadFromFile(path), "old");
    // A write that fails, and says so.
    std::string err;
    // The generator is called directly because Generate() would keep the error lines in its own
    // capture, and err would not receive them.
    EXPECT_TRUE(FailsOnAFullDisk([&] { return mGen->GenerateRandomMap(path, Desc(32, 50)); }, &err));
    EXPECT_NE(err.find("couldn't write file \"" + path + "\"!"), std::string::npos) << err;
    EXPECT_EQ(FileUtils::ReadFromFile(path), "old");
    // A good run replaces it, and makes missing folders.
    EXPECT_TRUE(Generate(path, Desc(32, 50)));
    EXPECT_EQ(FileUtils::ReadFromFile(path), mGen->GetMapText());
    EXPECT_TRUE(Generate(mScratch / "new/deeper/level.xml", Desc(32, 50)));
    EXPECT_TRUE(std::filesystem::exists(mScratch / "new/deeper/level.xml"));
}

// The result of Generate() is not checked, since some of these levels may fail. What counts is
// that each run returns and that the percentage was brought into range.
TEST_F(CRandomMapGeneratorTest, HostileSizesAndPercentagesEndWithoutHanging)
{
    // Every field wanted as floor, which the 50 points may never reach; everything rock;
    // a map too narrow for lairs away from rock; a safe distance no field passes.
    struct Case
    {
        unsigned size;
        float obstacles;
        float safe;
        float narrow;
    };
    const Case cases[] = {{32, 0, 0, 0}, {32, -20, 0, 0}, {40, 100, 0, 0}, {32, 150, 0, 0},
                          {1, 0, 0, 0},  {2, 0, 0, 100}, {32, 95, 15.9f, 100}};
    for (const Case& c : cases) {
        SRandomMapDesc desc = Desc(c.size, c.obstacles);
        desc.safeDistance = c.safe;
        desc.narrowPercent = c.narrow;
        // Far more loot and lairs than the small maps have fields for, so placing them has to give
        // up at some point.
        desc.lootsCount = 200;
        desc.lairsCount = 50;
        srand(3);
        Generate(mScratch / "hostile.xml", desc);
        // The generator keeps its own adjusted description. The caller's desc still holds -20 or
        // 150, which is why GetDesc() is read.
        EXPECT_LE(mGen->GetDesc().obstaclesPercent, 100.0f);
        EXPECT_GE(mGen->GetDesc().obstaclesPercent, 0.0f);
    }
}

// The count is normally drawn from the lower bound up to, but not including, the upper one. Bounds
// of 4 and 4 or of 6 and 2 leave nothing to draw from, so the lower bound is taken: 4 and 6
// doodahs.
TEST_F(CRandomMapGeneratorTest, TheDoodahCountTakesTheFewestWhenTheBoundsLeaveNoRoom)
{
    for (const auto& [min, max] : {std::pair{4, 4}, std::pair{6, 2}}) {
        // The name has to be "green", the set that Desc() asks for. The doodah without a z is the
        // one that goes on the ground.
        const std::string set = "<set name=\"green\"><tiles><tile image=\"data/t/grass.png\"/></tiles><doodahs>"
                                "<doodah file=\"d.png\" z=\"foreground\"/><doodah file=\"g.png\"/></doodahs>"
                                "<min-doodahs-on-ground value=\"" + std::to_string(min) +
                                "\"/><max-doodahs-on-ground value=\"" + std::to_string(max) + "\"/></set>";
        ASSERT_TRUE(Load("<root type=\"map-gen\">" + set + "</root>"));
        srand(11);
        // Runs single steps in place of a whole generation. The fields must be prepared first,
        // then the tunnel opens a strip across the map, and only then is there ground for
        // PlaceDoodahs() to use.
        mGen->PrepareFields(Desc(16, 0));
        mGen->GenerateStraightTunnel({0, 8}, {15, 8}, 3);
        Quietly([&] { EXPECT_TRUE(mGen->PlaceDoodahs()); });
        EXPECT_EQ(CountOf(mGen->GetMapText(), "z=\"onground\""), min);
    }
}

}  // namespace
