#include "CommandTestSupport.h"

#include "Utils/FileUtils.h"

#include <filesystem>

namespace {

typedef std::vector<std::string> Lines;

TEST_F(CCommandsTest, ASaveGameMayWriteOnlyInsideTheUserDirectory)
{
    const std::string user = FileUtils::GetUserDir();
    std::filesystem::create_directories(user);
    // A link inside the user directory that leads out of it counts as outside.
    std::error_code error;
    std::filesystem::remove(user + "/outward", error);
    std::filesystem::create_directory_symlink(std::filesystem::temp_directory_path(), user + "/outward");
    // A link at the file's own name, dangling or not, leads out as well.
    std::filesystem::create_symlink("/nonexistent-quillmoor-target.png", user + "/dangling.png");
    std::filesystem::create_symlink(std::filesystem::temp_directory_path() / "shot.png", user + "/linked.png");
    struct Case
    {
        std::string path;
        bool allowed;
    };
    const Case cases[] = {{user + "/shot.jpg", true},
                          {user + "/shots/new/shot.jpg", true},
                          {user + "/a/../shot.jpg", true},
                          {user, true},
                          {user + "/../shot.jpg", false},
                          {user + "/outward/shot.jpg", false},
                          {user + "/dangling.png", false},
                          {user + "/linked.png", false},
                          {user + "-twin/shot.jpg", false},
                          {"saves/shot.jpg", false},
                          {"/tmp/shot.jpg", false},
                          {"../shot.jpg", false},
                          {"", false}};
    for (const Case& c : cases) {
        mCommands->SetRunningSaveGame(false);
        EXPECT_TRUE(mCommands->AllowsWritingTo(L"vfs-save", c.path)) << c.path;
        mCommands->SetRunningSaveGame(true);
        bool allowed = !c.allowed;
        const Lines printed = ConsoleLines([&] { allowed = mCommands->AllowsWritingTo(L"vfs-save", c.path); });
        EXPECT_EQ(allowed, c.allowed) << c.path;
        EXPECT_EQ(printed.empty(), c.allowed) << c.path;
    }
    mCommands->SetRunningSaveGame(false);
    std::filesystem::remove(user + "/outward", error);
}

TEST_F(CCommandsTest, ASaveGameCannotSaveTheArchiveOutside)
{
    const std::string target = std::filesystem::temp_directory_path() / "quillmoor-refused.vfs";
    std::filesystem::remove(target);
    mCommands->SetRunningSaveGame(true);
    const Lines printed = ConsoleLines([&] { Run(L"vfs-save " + std::wstring(target.begin(), target.end())); });
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find("ERROR: vfs-save: a save game may not write"), std::string::npos) << printed[0];
    EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
