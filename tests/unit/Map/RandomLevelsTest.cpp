// The endless random levels: each level's description, and levels chaining
// through their exits into the next one generated.
#include "../Support/Display.h"
#include "Map/CMapManager.h"

#include "../Support/StderrCapture.h"
#include "CGame.h"
#include "GeneratorTestSupport.h"
#include "Logic/MapObjects/CDynamicRegion.h"

#include <filesystem>

namespace {

class RandomLevelsTest : public GeneratorTest
{
protected:
    ~RandomLevelsTest() override
    {
        RunLoadingRoutine();
        mMaps->SetCurrentMapLevel(mLevel);
    }

    static void RunLoadingRoutine()
    {
        CGame* game = CGame::GetSingleton();
        for (int frame = 0; frame < 5 && game->IsLoadingScheduled(); ++frame) {
            game->MainLoopStep();
            game->AdvanceLogic(0.03f);
        }
    }

    Map::CMapManager* mMaps = Map::CMapManager::GetSingleton();
    int mLevel = mMaps->GetCurrentMapLevel();
};

TEST_F(RandomLevelsTest, OrdinaryAndBossLevelsDrawTheirCounts)
{
    srand(21);
    for (int i = 0; i < 50; ++i) {
        const SRandomMapDesc d = Map::CMapManager::DescribeLevel(3);
        EXPECT_EQ(d.bossMode, 0);
        EXPECT_GE(d.lootsCount, 4u);
        EXPECT_LE(d.lootsCount, 7u);
        EXPECT_LE(d.lairsCount, 1u);
        EXPECT_GE(d.monstersCount, 15u);
        EXPECT_LE(d.monstersCount, 29u);
        EXPECT_EQ(d.sizeX, 32u);
        EXPECT_EQ(d.partsSet, "green");
        const SRandomMapDesc nine = Map::CMapManager::DescribeLevel(9);
        EXPECT_EQ(nine.bossMode, 1);
        EXPECT_GE(nine.monstersCount, 5u);
        EXPECT_LE(nine.monstersCount, 9u);
        EXPECT_GE(nine.lairsCount, 1u);
        EXPECT_LE(nine.lairsCount, 3u);
        const SRandomMapDesc last = Map::CMapManager::DescribeLevel(27);
        EXPECT_EQ(last.bossMode, 2);
        EXPECT_GE(last.monstersCount, 15u);
        EXPECT_LE(last.lairsCount, 4u);
        EXPECT_EQ(Map::CMapManager::DescribeLevel(28).bossMode, 0);
    }
}

TEST_F(RandomLevelsTest, LevelsChainThroughTheirExitsAndAlternateFiles)
{
    QM_NEEDS_DISPLAY();
    mMaps->SetCurrentMapLevel(0);
    srand(31);
    StderrCapture captured;
    mMaps->NextMap();
    RunLoadingRoutine();
    ASSERT_NE(mMaps->GetCurrentMap(), nullptr);
    const std::string first = mMaps->GetCurrentMap()->GetFilename();
    EXPECT_EQ(first, FileUtils::GetUserDir() + "/generated_maps/rnd0.xml");
    EXPECT_EQ(mMaps->GetCurrentMapLevel(), 1);
    // The player leaves by the exit, which asks for the next random level.
    auto* exit = dynamic_cast<CDynamicRegion*>(CPhysicalManager::GetSingleton()->GetPhysicalById(L"exit"));
    ASSERT_NE(exit, nullptr);
    exit->Trigger(nullptr);
    RunLoadingRoutine();
    const std::string err = captured.Take();
    // A line of its own: the next one must not join it.
    EXPECT_NE(err.find("Generating map " + first + ": OK!\n"), std::string::npos) << err;
    ASSERT_NE(mMaps->GetCurrentMap(), nullptr);
    EXPECT_EQ(mMaps->GetCurrentMap()->GetFilename(), FileUtils::GetUserDir() + "/generated_maps/rnd1.xml");
    EXPECT_EQ(mMaps->GetCurrentMapLevel(), 2);
}

}  // namespace

// A save pack's link at the random levels' folder: the level goes into a fresh
// folder of the user directory, and the folder it pointed to stays empty.
TEST_F(RandomLevelsTest, ALinkAtTheLevelsFolderLeadsNoLevelOutside)
{
    QM_NEEDS_DISPLAY();  // the loading screen builds the menus, which list the display's video modes
    const std::string user = FileUtils::GetUserDir();
    std::filesystem::create_directories(user);
    const std::string out = mScratch / "out";
    std::filesystem::create_directories(out);
    std::filesystem::create_directory_symlink(out, user + "/generated_maps");
    mMaps->SetCurrentMapLevel(0);
    srand(31);
    StderrCapture captured;
    mMaps->NextMap();
    RunLoadingRoutine();
    captured.Take();
    EXPECT_TRUE(std::filesystem::is_empty(out));
    EXPECT_FALSE(std::filesystem::is_symlink(user + "/generated_maps"));
    EXPECT_TRUE(std::filesystem::is_regular_file(user + "/generated_maps/rnd0.xml"));
}
