// The fullscreen probe launch, with stand-in probes in a scratch directory.
#include "LinuxPlatform.h"

#include "Support/InChild.h"
#include "Support/StderrCapture.h"
#include "Utils/FileUtils.h"
#include "Support/ScratchDir.h"
#include "Support/Emulator.h"

#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CProbeLaunchTest : public ::testing::Test
{
protected:
    void WriteProbe(const std::string& body)
    {
        fs::create_directories("bin");
        std::ofstream("bin/fsprobe") << "#!/bin/sh\n" << body << "\n";
        fs::permissions("bin/fsprobe", fs::perms::owner_all);
    }

    ScratchDir mScratch;
    ScopedWorkingDir mCwd{mScratch.Path()};
};

TEST_F(CProbeLaunchTest, MissingProbeAnswersNoWithTheFailureLine)
{
    StderrCapture captured;
    EXPECT_FALSE(CanCreateWindowInFullScreenOnLinux());
    EXPECT_EQ(captured.Take(), "Failed to check fullscreen, code=-1, aborting\n");
}

TEST_F(CProbeLaunchTest, OnlyStatusZeroAnswersYes)
{
    const struct
    {
        const char* body;
        bool answer;
    } cases[] = {
        {"exit 0", true},
        {"exit 3", false},
        {"kill -SEGV $$", false},
    };
    for (const auto& c : cases) {
        WriteProbe(c.body);
        EXPECT_EQ(CanCreateWindowInFullScreenOnLinux(), c.answer) << c.body;
    }
}

// A probe that never ends (its display stopped answering) is stopped at the
// limit; the game goes on in a window and says why in the log.
TEST_F(CProbeLaunchTest, AProbeThatHangsIsStoppedAtTheLimit)
{
    WriteProbe("exec sleep 60");
    StderrCapture captured;
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_FALSE(CanCreateWindowInFullScreenOnLinux(std::chrono::milliseconds(1000)));
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(30));
    EXPECT_EQ(captured.Take(), "The fullscreen probe ./bin/fsprobe gave no answer within 1 s and was stopped; the "
                               "game goes on in a window.\n");
}

// A game killed while its child waits (on a display that does not answer)
// takes the child with it: the test stands in for the game's parent and, as a
// subreaper, gets the orphan to wait for.
int gChildPids = -1;

TEST_F(CProbeLaunchTest, AChildEndsWithTheGameThatMadeIt)
{
    QM_SKIP_UNDER_EMULATOR("the parent-death signal does not reach a child of an emulated process");
    int pids[2];
    ASSERT_EQ(pipe(pids), 0);
    gChildPids = pids[1];
    WriteProbe("echo $$ >&" + std::to_string(pids[1]) + "; exec sleep 60");
    const struct
    {
        const char* name;
        void (*wait)();
    } cases[] = {
        {"the display check",
         [] {
             AskInChild(
                 [] {
                     dprintf(gChildPids, "%d\n", static_cast<int>(getpid()));
                     return pause() == 0;
                 },
                 std::chrono::milliseconds(60000));
         }},
        {"the fullscreen probe", [] { CanCreateWindowInFullScreenOnLinux(std::chrono::milliseconds(60000)); }},
    };
    for (const auto& c : cases) {
        InChild([&] {
            ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
            const pid_t game = fork();
            ASSERT_GE(game, 0);
            if (game == 0) {
                c.wait();
                _exit(0);
            }
            char text[32] = {};
            ASSERT_GT(read(pids[0], text, sizeof text - 1), 0) << c.name;
            const pid_t child = static_cast<pid_t>(atoi(text));
            ASSERT_GT(child, 0) << c.name;
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            pid_t ended = 0;
            while ((ended = waitpid(child, nullptr, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
                usleep(10000);
            EXPECT_EQ(ended, child) << c.name << ": the child outlived the game";
            if (ended != child) {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
            }
        });
    }
    close(pids[0]);
    close(pids[1]);
}

TEST(Platform, ACheckInAChildAnswersWithinItsLimit)
{
    // A child that answers gets far more time than it needs: under an emulator
    // on a busy machine even a fork and an exit can take seconds.
    using std::chrono::milliseconds;
    const struct
    {
        const char* name;
        bool (*check)();
        milliseconds limit;
        EChildAnswer answer;
    } cases[] = {
        {"yes", [] { return true; }, milliseconds(60000), EChildAnswer::Yes},
        {"no", [] { return false; }, milliseconds(60000), EChildAnswer::No},
        {"killed", [] { return raise(SIGKILL) == 0; }, milliseconds(60000), EChildAnswer::No},
        {"never", [] { return pause() == 0; }, milliseconds(500), EChildAnswer::Late},
    };
    for (const auto& c : cases) {
        const auto begun = std::chrono::steady_clock::now();
        EXPECT_EQ(AskInChild(c.check, c.limit), c.answer) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - begun, c.limit + std::chrono::seconds(20)) << c.name;
    }
}

TEST(UserDir, ExpandedOnceUnderHome)
{
    std::string first = FileUtils::GetUserDir();
    StderrCapture captured;
    std::string second = FileUtils::GetUserDir();
    EXPECT_EQ(captured.Take(), "");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, std::string(getenv("HOME")) + "/.Quillmoor");
}

// Whether every page of the range is mapped.
bool IsMapped(const void* place, size_t size)
{
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(place) & ~(page - 1);
    const size_t length = reinterpret_cast<uintptr_t>(place) + size - start;
    std::vector<unsigned char> resident((length + page - 1) / page);
    return mincore(reinterpret_cast<void*>(start), length, resident.data()) == 0;
}

// A frame's large buffers come from the heap and stay there once freed, so the
// next frame finds them mapped. The sanitizers' allocator has no thresholds.
// The block's own pages are asked, not the heap's size: earlier tests leave
// free memory above it that the allocator may give back with it.
TEST(Platform, FrameSizedBlocksStayInTheHeapOnceFreed)
{
    if (!KeepFrameMemoryMapped())
        GTEST_SKIP() << "this allocator takes no thresholds";
    const size_t size = 8 << 20;
    const size_t mapped = mallinfo2().hblkhd;
    char* block = static_cast<char*>(malloc(size));
    ASSERT_NE(block, nullptr);
    for (size_t i = 0; i < size; i += 4096)
        block[i] = 1;
    EXPECT_EQ(mallinfo2().hblkhd, mapped) << "the block got a mapping of its own";
    free(block);
    EXPECT_TRUE(IsMapped(block, size)) << "the freed block went back to the kernel";
}

TEST(Platform, HooksAnswerWithoutDialogs)
{
    EXPECT_TRUE(AskForFullscreen(L"title", L"text", 800, 600));
    ShowMessageBox(L"title", L"text");
}

}  // namespace
