// Whole-file replacement: the new text lands whole, and a writer killed at any
// point or stopped by a full disk (a size limit, /dev/full, a small tmpfs)
// leaves the previous file whole.
#include "Utils/AtomicFile.h"

#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(AtomicFileTest, ReplacesTheTextAndLeavesNoTemporaryFile)
{
    ScratchDir dir;
    const std::string path = dir / "game.save";
    ASSERT_TRUE(AtomicFile::Replace(path, "old\n"));
    ASSERT_TRUE(AtomicFile::Replace(path, "new\n"));
    EXPECT_EQ(Read(path), "new\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(AtomicFileTest, AnUnwritableDirectoryFailsAndReportsIt)
{
    StderrCapture captured;
    EXPECT_FALSE(AtomicFile::Replace("/nonexistent-dir/game.save", "text"));
    EXPECT_NE(captured.Take().find("/nonexistent-dir/game.save"), std::string::npos);
}

// A full disk, as a file-size limit the writing child runs into.
TEST(AtomicFileTest, AFullDiskKeepsThePreviousFileAndFails)
{
    ScratchDir dir;
    const std::string path = dir / "game.save";
    ASSERT_TRUE(AtomicFile::Replace(path, "previous\n"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(AtomicFile::Replace(path, std::string(1 << 20, 'x')) ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(Read(path), "previous\n");
}

// A link at the temporary name older games used (a save pack can hold one for
// every process id) is not written through: the temporary file has a fresh name.
TEST(AtomicFileTest, ALinkAtAPredictableTemporaryNameIsLeftAlone)
{
    ScratchDir dir;
    const std::string path = dir / "game.save";
    const std::string outside = dir.Write("outside", "theirs");
    ASSERT_TRUE(AtomicFile::Replace(path, "previous\n"));
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    std::filesystem::create_symlink(outside, temporary);
    EXPECT_TRUE(AtomicFile::Replace(path, "new text\n"));
    EXPECT_EQ(Read(path), "new text\n");
    EXPECT_EQ(Read(outside), "theirs");
    EXPECT_TRUE(std::filesystem::is_symlink(temporary));
}

namespace {

// In a forked child: a private mount namespace with a small tmpfs on the
// directory. False where the system gives no user namespaces.
bool MountSmallTmpfs(const std::string& where, uid_t uid, gid_t gid)
{
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    const auto put = [](const char* file, const std::string& text) {
        std::ofstream out(file);
        out << text;
        out.close();
        return !out.fail();
    };
    return put("/proc/self/setgroups", "deny") && put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1") &&
           mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64k") == 0;
}

}  // namespace

// A real full file system: a 64 KiB tmpfs that holds the previous file but not
// the new one beside it. Exit codes: 2 no namespace here, 3 failed as it should.
TEST(AtomicFileTest, AFullTmpfsKeepsThePreviousFileAndFails)
{
    ScratchDir dir;
    const std::string disk = dir / "disk";
    std::filesystem::create_directory(disk);
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!MountSmallTmpfs(disk, uid, gid))
            _exit(2);
        const std::string path = disk + "/game.save";
        const std::string previous(40 * 1024, 'p');
        if (!AtomicFile::Replace(path, previous))
            _exit(4);
        if (AtomicFile::Replace(path, std::string(40 * 1024, 'n')))
            _exit(5);
        // Whole, and the half-written temporary file is gone.
        const bool kept = Read(path) == previous &&
                          std::distance(std::filesystem::directory_iterator(disk), {}) == 1;
        _exit(kept ? 3 : 6);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "no user and mount namespaces here; the /dev/full test covers the full disk";
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST(AtomicFileTest, AWriterKilledAnywhereLeavesTheOldOrTheNewTextWhole)
{
    ScratchDir dir;
    const std::string path = dir / "game.save";
    const std::string oldText(64 * 1024, 'o');
    const std::string newText(256 * 1024, 'n');
    ASSERT_TRUE(AtomicFile::Replace(path, oldText));
    int sawNew = 0;
    for (int round = 0; round < 40; ++round) {
        // The child says when its first replacement is whole, so every round
        // kills it in the middle of later ones, however slow the disk.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            AtomicFile::Replace(path, round % 2 ? newText : oldText);
            if (write(ready[1], "x", 1) != 1)
                _exit(1);
            for (;;)
                AtomicFile::Replace(path, round % 2 ? newText : oldText);
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(200 + round * 97 % 3000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string text = Read(path);
        ASSERT_TRUE(text == oldText || text == newText) << "round " << round << ": " << text.size() << " bytes";
        sawNew += text == newText;
    }
    EXPECT_GT(sawNew, 0);
}
