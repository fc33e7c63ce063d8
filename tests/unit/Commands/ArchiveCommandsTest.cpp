/*
 * Checks which paths a running save game may write to and which inputs the archive commands refuse
 * to read. The write tests switch the save-game flag on the shared command interpreter, then ask
 * it about a path directly or run a whole vfs-save line. The read test builds awkward files in a
 * scratch directory and runs vfs-add and vfs-load on them, comparing the complete console output.
 * Both kinds also look at what is left behind, a target file or entries in the archive singleton,
 * so a refusal that prints its error but still acts fails.
 */
#include "CommandTestSupport.h"

#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"
#include "VFS/VFSReader.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

typedef std::vector<std::string> Lines;

TEST_F(CCommandsTest, ASaveGameMayWriteOnlyInsideTheUserDirectory)
{
    const std::string user = FileUtils::GetUserDir();
    std::filesystem::create_directories(user);
    // A link inside the user directory that leads out of it counts as outside.
    std::error_code error;
    // A link left by an earlier run would make create_directory_symlink throw; the error_code
    // overload keeps a missing link from throwing here.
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
    // The -twin row shares the user directory's leading characters, so a plain prefix comparison
    // would let it through. The rows with .. show that the resolved place counts: a/../shot.jpg
    // stays inside, while ../shot.jpg climbs out. The directory itself passes; relative and empty
    // paths do not.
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
        // With the flag off even the refused paths are allowed, so the limit binds only a running
        // save game.
        mCommands->SetRunningSaveGame(false);
        EXPECT_TRUE(mCommands->AllowsWritingTo(L"vfs-save", c.path)) << c.path;
        mCommands->SetRunningSaveGame(true);
        // Starts as the opposite of the expected answer, so the check below can pass only on a
        // value the call assigned.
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
    // Clears a leftover file, so the last check speaks of this run alone.
    std::filesystem::remove(target);
    mCommands->SetRunningSaveGame(true);
    const Lines printed = ConsoleLines([&] { Run(L"vfs-save " + std::wstring(target.begin(), target.end())); });
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find("ERROR: vfs-save: a save game may not write"), std::string::npos) << printed[0];
    EXPECT_FALSE(std::filesystem::exists(target));
}

// A FIFO would hold the game for ever, /dev/zero never end and a sparse giant
// fill the memory: each is refused with one line, as the file opened shows it,
// and the archive stays as it was.
TEST_F(CCommandsTest, TheArchiveCommandsReadOnlyRegularFilesOfTheirSize)
{
    ScratchDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "tree");
    // Sits one level down, so that adding the directory has to meet it while walking the tree.
    ASSERT_EQ(mkfifo((dir / "tree/fifo").c_str(), 0600), 0);
    dir.Write("giant.txt", "giant");
    // One byte past the limit, the smallest size that must be refused. Growing a file this way
    // fills it with zeros and need not take up disk space.
    std::filesystem::resize_file(dir / "giant.txt", System::IO::VFSReader::kMaxEntrySize + 1);
    dir.Write("giant.vfs", "VFS");
    // 512 MiB plus 8 MiB is 545259456 bytes; the file below is made one byte longer.
    const uintmax_t archiveLimit = (uintmax_t(512) << 20) + (uintmax_t(8) << 20);
    std::filesystem::resize_file(dir / "giant.vfs", archiveLimit + 1);
    const auto notRegular = [&](const std::string& name) {
        return "ERROR: cannot open file " + name + " (not a regular file)";
    };
    // In these rows / binds tighter than +, so the scratch path is joined first and the command
    // word is then put in front of it.
    const struct
    {
        std::string line;
        Lines printed;
    } cases[] = {
        {"vfs-add " + dir / "fifo", {notRegular(dir / "fifo")}},
        {"vfs-add " + dir / "tree", {notRegular(dir / "tree/fifo")}},
        {"vfs-add /dev/zero", {notRegular("/dev/zero")}},
        {"vfs-add " + dir / "giant.txt", {"ERROR: file " + dir / "giant.txt" + " is larger than 67108864 bytes"}},
        {"vfs-load " + dir / "fifo", {notRegular(dir / "fifo")}},
        {"vfs-load /dev/zero", {notRegular("/dev/zero")}},
        {"vfs-load " + dir / "giant.vfs",
         {"ERROR: VFSReader::OpenFileSystem: " + dir / "giant.vfs" + ": larger than " +
          std::to_string(archiveLimit) + " bytes"}},
    };
    for (const auto& c : cases) {
        // An empty archive at the start of a row means that any name found afterwards was added by
        // that row's command.
        System::IO::VFSReader::GetSingleton()->Clear();
        EXPECT_EQ(ConsoleLines([&] { Run(StringUtils::ConvertToWString(c.line)); }), c.printed) << c.line;
        EXPECT_TRUE(System::IO::VFSReader::GetSingleton()->GetFileNames().empty()) << c.line;
    }
}

}  // namespace
