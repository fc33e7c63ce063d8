#include "CommandTestSupport.h"

#include <filesystem>

namespace {

typedef std::vector<std::string> Lines;

TEST_F(CCommandsTest, ASaveGameMayWriteOnlyBelowTheWorkingDirectory)
{
    struct Case
    {
        const char* path;
        bool allowed;
    };
    const Case cases[] = {{"saves/shot.jpg", true}, {"out", true},          {"/tmp/shot.jpg", false},
                          {"../shot.jpg", false},   {"a/../../b", false}, {"a/..", false}};
    for (const Case& c : cases) {
        mCommands->SetRunningSaveGame(false);
        EXPECT_TRUE(mCommands->AllowsWritingTo(L"vfs-save", c.path)) << c.path;
        mCommands->SetRunningSaveGame(true);
        bool allowed = !c.allowed;
        const Lines printed = ConsoleLines([&] { allowed = mCommands->AllowsWritingTo(L"vfs-save", c.path); });
        EXPECT_EQ(allowed, c.allowed) << c.path;
        EXPECT_EQ(printed.empty(), c.allowed) << c.path;
    }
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
