// Whole-file replacement: the new text lands whole, and a writer killed at any
// point or stopped by a full disk leaves the previous file whole.
#include "Utils/AtomicFile.h"

#include "../Support/ScratchDir.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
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
    testing::internal::CaptureStderr();
    EXPECT_FALSE(AtomicFile::Replace("/nonexistent-dir/game.save", "text"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/nonexistent-dir/game.save"), std::string::npos);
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
