// generate-random-map: which words fill which fields of the level description,
// the optional numbers included, and what it answers.
#include "CommandTestSupport.h"

#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"
#include "../Map/MapTestSupport.h"
#include "Map/CRandomMapGenerator.h"
#include "Map/SRandomMapDesc.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <cwchar>
#include <filesystem>
#include <sys/stat.h>

namespace {

typedef std::vector<std::string> Lines;

// The generator keeps the description of its last attempt; an unknown parts
// set stops it after the layout, before anything is written.
const SRandomMapDesc& Generate(const std::wstring& numbers, Lines& printed)
{
    printed = ConsoleLines([&] {
        CCommands::GetSingleton()->ParseCommand(L"generate-random-map unwritten.xml nosuchset " + numbers);
    });
    return CRandomMapGenerator::GetSingleton()->GetDesc();
}

}  // namespace

TEST_F(CCommandsTest, GenerateRandomMapReadsTheOptionalNumbersItIsGiven)
{
    struct
    {
        const wchar_t* numbers;
        unsigned sizeX, sizeY;
        float obstacles;
        unsigned level, monsters, lairs, loots, maxMonsters, maxLiving;
    } cases[] = {
        {L"24 20 40", 24, 20, 40.0f, 0, 0, 0, 0, 0, 0},
        {L"24 20 40 5", 24, 20, 40.0f, 5, 0, 0, 0, 0, 0},
        {L"24 20 40 5 6 7", 24, 20, 40.0f, 5, 6, 7, 0, 0, 0},
        {L"24 20 40.5 5 6 7 8 9 10", 24, 20, 40.5f, 5, 6, 7, 8, 9, 10},
        // Words beyond the six optional numbers do not throw the numbers away.
        {L"24 20 40 5 6 7 8 9 10 11 12", 24, 20, 40.0f, 5, 6, 7, 8, 9, 10},
        // Each number is read up to the first character that is not part of it.
        {L"24x 20 40 3rd 6 7 8 9 10", 24, 20, 40.0f, 3, 6, 7, 8, 9, 10},
    };
    CRandomMapGenerator::GetSingleton();
    for (const auto& c : cases) {
        Lines printed;
        const SRandomMapDesc& desc = Generate(c.numbers, printed);
        ASSERT_FALSE(printed.empty()) << c.numbers;
        EXPECT_EQ(printed.back(), "Generating map unwritten.xml: FAILED!") << c.numbers;
        EXPECT_EQ(desc.partsSet, "nosuchset");
        EXPECT_EQ(desc.sizeX, c.sizeX) << c.numbers;
        EXPECT_EQ(desc.sizeY, c.sizeY) << c.numbers;
        EXPECT_FLOAT_EQ(desc.obstaclesPercent, c.obstacles) << c.numbers;
        EXPECT_EQ(desc.mapLevel, c.level) << c.numbers;
        EXPECT_EQ(desc.monstersCount, c.monsters) << c.numbers;
        EXPECT_EQ(desc.lairsCount, c.lairs) << c.numbers;
        EXPECT_EQ(desc.lootsCount, c.loots) << c.numbers;
        EXPECT_EQ(desc.maxMonsters, c.maxMonsters) << c.numbers;
        EXPECT_EQ(desc.maxLivingMonsters, c.maxLiving) << c.numbers;
        EXPECT_EQ(desc.nextMap, "@RANDOM");
        EXPECT_EQ(desc.bossMode, 0);
    }
    EXPECT_FALSE(std::filesystem::exists("unwritten.xml"));
}

TEST_F(CCommandsTest, GenerateRandomMapWithTooFewWordsOnlyPrintsItsUsage)
{
    CRandomMapGenerator::GetSingleton();
    Lines printed;
    Generate(L"24 20", printed);
    EXPECT_EQ(printed, Lines{"usage: generate-random-map filename partsSet sizeX sizeY obstaclesPercent [mapLevel "
                             "monstersCount lairsCount lootsCount maxMonsters maxLivingMonsters]"});
}

// Sizes no map may have, given to the rows that make maps: each row says why,
// writes nothing and leaves the console running.
TEST_F(CCommandsTest, MapMakingRowsRefuseSizesNoMapMayHave)
{
    CRandomMapGenerator::GetSingleton();
    const std::string limits = "Maps have at most 4096 tiles a side, 1048576 in all";
    // A map's problem is said once: the console's copy is the one on standard error.
    const struct
    {
        const wchar_t* line;
        Lines said;
    } rows[] = {
        {L"generate-random-map unwritten.xml nosuchset -1 20 40",
         {"Invalid map size (-1 x 20) for map unwritten.xml", "Generating map unwritten.xml: FAILED!"}},
        {L"generate-random-map unwritten.xml nosuchset 65535 65535 40",
         {limits, "Map unwritten.xml is too large: 65535 x 65535 tiles", "Generating map unwritten.xml: FAILED!"}},
        // The random map's sides are read as the empty map's: no number, no whole
        // number, none at all (inf, nan) or too large are refused, never taken for 1 or 0.
        {L"generate-random-map unwritten.xml nosuchset 1e9 20 40",
         {limits, "Map unwritten.xml is too large: 1000000000 x 20 tiles", "Generating map unwritten.xml: FAILED!"}},
        {L"generate-random-map unwritten.xml nosuchset 20 99999999999999999999 40",
         {limits, "Map unwritten.xml is too large: 20 x 1000000000000000000 tiles",
          "Generating map unwritten.xml: FAILED!"}},
        {L"generate-random-map unwritten.xml nosuchset inf 20 40",
         {"Invalid map size (inf x 20) for map unwritten.xml", "Generating map unwritten.xml: FAILED!"}},
        {L"generate-random-map unwritten.xml nosuchset 20 nan 40",
         {"Invalid map size (20 x nan) for map unwritten.xml", "Generating map unwritten.xml: FAILED!"}},
        {L"generate-random-map unwritten.xml nosuchset -1e9 20 40",
         {"Invalid map size (-1000000000 x 20) for map unwritten.xml", "Generating map unwritten.xml: FAILED!"}},
        {L"generate-random-map unwritten.xml nosuchset 2.5 20 40",
         {"Invalid map size (2.5 x 20) for map unwritten.xml", "Generating map unwritten.xml: FAILED!"}},
        {L"save-empty-map unwritten.xml 100000 100000",
         {limits, "Map unwritten.xml is too large: 100000 x 100000 tiles"}},
        {L"save-empty-map unwritten.xml 4294967297 1",
         {limits, "Map unwritten.xml is too large: 4294967297 x 1 tiles"}},
        {L"save-empty-map unwritten.xml 0 5", {"Invalid map size (0 x 5) for map unwritten.xml"}},
        // The whole word is the number: 1e9 is a billion tiles, not 1.
        {L"save-empty-map unwritten.xml 1e9 1", {limits, "Map unwritten.xml is too large: 1000000000 x 1 tiles"}},
        {L"save-empty-map unwritten.xml 1e300 1",
         {limits, "Map unwritten.xml is too large: 1000000000000000000 x 1 tiles"}},
        {L"save-empty-map unwritten.xml 2.5 2", {"Invalid map size (2.5 x 2) for map unwritten.xml"}},
        {L"save-empty-map unwritten.xml 3 4tiles", {"Invalid map size (3 x 4tiles) for map unwritten.xml"}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ConsoleLines([&] { CCommands::GetSingleton()->ParseCommand(row.line); }), row.said)
            << std::string(row.line, row.line + wcslen(row.line));
        EXPECT_FALSE(std::filesystem::exists("unwritten.xml"));
    }
}

// Renamed over, a FIFO or a device node would be replaced by the map.
TEST_F(CCommandsTest, MapWritersWriteOnlyRegularFilesOrNewOnes)
{
    ScratchDir dir;
    ASSERT_EQ(mkfifo((dir / "pipe.xml").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", dir.Path() / "null.xml");
    for (const std::string name : {"pipe.xml", "null.xml"}) {
        const std::string path = dir / name;
        const std::string err = StderrOf([&] {
            CCommands::GetSingleton()->ParseCommand(L"save-empty-map " + StringUtils::ConvertToWString(path) + L" 2 2");
        });
        EXPECT_NE(err.find("ERROR: cannot write map file " + path + ": "), std::string::npos) << err;
        EXPECT_NE(err.find("is not a regular file"), std::string::npos) << err;
        EXPECT_NE(err.find("Cannot save map: " + path), std::string::npos) << err;
    }
    EXPECT_EQ(std::filesystem::status(dir / "pipe.xml").type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "null.xml"));
    // The temporary file has a fresh name: one already there is left alone.
    ASSERT_EQ(mkfifo((dir / "tmp.xml.tmp").c_str(), 0600), 0);
    CCommands::GetSingleton()->ParseCommand(L"save-empty-map " + StringUtils::ConvertToWString(dir / "tmp.xml") + L" 2 2");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "tmp.xml"));
    EXPECT_EQ(std::filesystem::status(dir / "tmp.xml.tmp").type(), std::filesystem::file_type::fifo);
    // A new file and a regular one are written.
    const std::string fresh = dir / "fresh.xml";
    CCommands::GetSingleton()->ParseCommand(L"save-empty-map " + StringUtils::ConvertToWString(fresh) + L" 2 2");
    EXPECT_TRUE(std::filesystem::is_regular_file(fresh));
    CCommands::GetSingleton()->ParseCommand(L"save-empty-map " + StringUtils::ConvertToWString(fresh) + L" 3 2");
    EXPECT_NE(ReadBytes(fresh).find("<width>3</width>"), std::string::npos);
}

TEST_F(CCommandsTest, SaveEmptyMapSaysWhenItCannotWrite)
{
    const Lines said =
        ConsoleLines([&] { CCommands::GetSingleton()->ParseCommand(L"save-empty-map /nonexistent/dir/e.xml 2 2"); });
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "Cannot save map: /nonexistent/dir/e.xml");
}

// "~/" is the home directory, as load-map reads it: not a directory named "~".
TEST_F(CCommandsTest, SaveEmptyMapReadsTheHomeAsLoadMapDoes)
{
    ScratchDir dir;
    ScopedWorkingDir here(dir.Path());
    const std::string home = FileUtils::GetUserDir().substr(0, FileUtils::GetUserDir().rfind('/'));
    const std::string made = home + "/tilde-map.xml";
    std::filesystem::remove(made);
    Quietly([] { CCommands::GetSingleton()->ParseCommand(L"save-empty-map ~/tilde-map.xml 2 2"); });
    EXPECT_TRUE(std::filesystem::is_regular_file(made));
    EXPECT_FALSE(std::filesystem::exists(dir / "~"));
    std::filesystem::remove(made);
}

// save-map writes the loaded map where load-map would read it back.
class CSaveMapCommandTest : public MapTest
{
};

TEST_F(CSaveMapCommandTest, SaveMapReadsTheHomeAsLoadMapDoes)
{
    const std::string home = FileUtils::GetUserDir().substr(0, FileUtils::GetUserDir().rfind('/'));
    const std::string made = home + "/tilde-saved.xml";
    std::filesystem::remove(made);
    mScratch.Write("plain.xml", MapText(3, 2));
    bool loaded = false;
    Quietly([&] {
        loaded = Map::CMapManager::GetSingleton()->SetMap("plain.xml", true, "");
        CCommands::GetSingleton()->ParseCommand(L"save-map ~/tilde-saved.xml");
    });
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(std::filesystem::is_regular_file(made));
    EXPECT_FALSE(std::filesystem::exists("~"));
    std::filesystem::remove(made);
}
