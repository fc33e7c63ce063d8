#include "Utils/DataPaths.h"

#include "../Support/ScratchDir.h"
#include "CGameOptions.h"
#include "Utils/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

TEST(DataPaths, ModCopyFirstThenThePlainPath)
{
    ScratchDir root;
    ScopedWorkingDir inside(root.Path());
    root.Write("data/both.xml", "plain");
    root.Write("data/plain.xml", "plain");
    root.Write("mod/data/both.xml", "mod");
    root.Write("mod/data/modonly.xml", "mod");
    CGameOptions::mModDir = "mod/";  // the options' prefix is the resolver's
    EXPECT_EQ(DataPaths::ModDir(), "mod/");

    EXPECT_EQ(DataPaths::Candidates("data/both.xml"), (std::vector<std::string>{"mod/data/both.xml", "data/both.xml"}));
    EXPECT_EQ(DataPaths::Candidates("data/plain.xml"), (std::vector<std::string>{"data/plain.xml"}));
    EXPECT_EQ(DataPaths::FindOnDisk("data/both.xml"), "mod/data/both.xml");
    EXPECT_EQ(DataPaths::FindOnDisk("data/modonly.xml"), "mod/data/modonly.xml");
    EXPECT_EQ(DataPaths::FindOnDisk("data/plain.xml"), "data/plain.xml");
    EXPECT_EQ(DataPaths::FindOnDisk("data/none.xml"), "");  // left to the archive

    CGameOptions::mModDir.clear();
    EXPECT_EQ(DataPaths::FindOnDisk("data/modonly.xml"), "");
}

// Only the data directory and the mod directory hold the game's own files,
// whatever the spelling of the path; the user directory never does, nor
// does a link that leads out of data/ into it.
TEST(DataPaths, TheGamesOwnFilesAreThoseInDataOrTheModByTheirCanonicalPath)
{
    ScratchDir root;
    ScopedWorkingDir inside(root.Path());
    const std::string user = FileUtils::GetUserDir();
    std::filesystem::create_directories(user);
    root.Write("data/maps/town.xml", "town");
    root.Write("mod/data/maps/cave.xml", "cave");
    root.Write("mod/maps/extra.xml", "extra");
    root.Write("shared/gift.xml", "gift");
    std::ofstream(user + "/map1.xml") << "copy";
    std::filesystem::create_symlink(user + "/map1.xml", root / "data/maps/link.xml");
    std::filesystem::create_symlink(root / "data/maps/town.xml", user + "/to-town.xml");
    CGameOptions::mModDir = "mod/";
    const struct
    {
        std::string path;
        bool own;
    } cases[] = {
        {"data/maps/town.xml", true},
        {"./data/maps/../maps/town.xml", true},
        {root / "data/maps/town.xml", true},
        {"data/maps/missing.xml", true},     // the archive's, or no file at all
        {"data/maps/cave.xml", true},        // read from the mod's copy
        {"maps/extra.xml", true},            // a mod file outside its data/
        {"data/../shared/gift.xml", false},  // out of data/ by ".."
        {"shared/gift.xml", false},
        {user + "/map1.xml", false},
        {user + "/./map1.xml", false},
        {user + "/../.Quillmoor/map1.xml", false},
        {"~/.Quillmoor/map1.xml", false},    // not expanded here: no file of the game
        {"data/maps/link.xml", false},       // a link from data/ into the user directory
        {user + "/to-town.xml", true},       // a link to the game's own file reads that file
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataPaths::IsGameData(c.path), c.own) << c.path;
    CGameOptions::mModDir.clear();
    EXPECT_FALSE(DataPaths::IsGameData("maps/extra.xml"));
    std::filesystem::remove(user + "/map1.xml");
    std::filesystem::remove(user + "/to-town.xml");
}
