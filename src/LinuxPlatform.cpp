#include "LinuxPlatform.h"

#include "Utils/FileUtils.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <wordexp.h>

const char* APP = "./bin/fsprobe";

namespace {
std::string gUserDir = "~/.Quillmoor";

// The software GL driver allocates and frees large buffers every frame. With
// glibc's defaults the freed top of the heap goes back to the kernel (trim
// threshold 128 KB) and the larger buffers are mapped and unmapped on their
// own, so the next frame faults every page in again: that cost a busy frame
// four times its drawing. So freed memory up to the trim threshold stays with
// the process, the heap grows in steps of the top pad, and blocks below the
// mmap threshold (a 1024 x 768 picture is 3 MB) come from the heap. Larger
// ones, such as a big map's walkability grid, still get a mapping of their own
// and go back to the kernel when freed.
const int kTrimThreshold = 256 * 1024 * 1024;
const int kTopPad = 64 * 1024 * 1024;
const int kMmapThreshold = 32 * 1024 * 1024;

// The child's wait status once it ended (-1 when it cannot be waited for), or
// nothing when it outlived the limit: then it is killed and reaped.
std::optional<int> WaitForChild(pid_t child, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return status;
        if (ended < 0 && errno != EINTR)
            return -1;
        if (std::chrono::steady_clock::now() >= end) {
            kill(child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// In a child right after fork: it ends with the game, however the game ends,
// instead of waiting on the display for as long as that takes. A game that
// ended before the request has left the child to another parent already.
void EndWithParent(pid_t parent)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
}

long WholeSeconds(std::chrono::milliseconds time)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(time).count());
}
}  // namespace

bool KeepFrameMemoryMapped()
{
    const bool trim = mallopt(M_TRIM_THRESHOLD, kTrimThreshold) == 1;
    const bool pad = mallopt(M_TOP_PAD, kTopPad) == 1;
    const bool mmap = mallopt(M_MMAP_THRESHOLD, kMmapThreshold) == 1;
    if (!(trim && pad && mmap))
        fprintf(stderr, "warning: the allocator kept its own thresholds; frames may wait on page faults\n");
    return trim && pad && mmap;
}

namespace FileUtils {

std::string& GetUserDir()
{
    static bool sInitialized = false;
    if (!sInitialized) {
        wordexp_t expansion;
        if (wordexp(gUserDir.c_str(), &expansion, 0) == 0) {
            if (expansion.we_wordc > 0)
                gUserDir = expansion.we_wordv[0];
            wordfree(&expansion);
        }
        sInitialized = true;
        fprintf(stderr, "Detected userDir as `%s'\n", gUserDir.c_str());
    }
    return gUserDir;
}

std::string ResolvedUserDir()
{
    static std::string sResolved;
    static dev_t sDevice = 0;
    static ino_t sInode = 0;
    const std::string& written = GetUserDir();
    struct stat info;
    if (stat(written.c_str(), &info) != 0)
        return std::filesystem::absolute(written).lexically_normal().string();
    // A number of a removed directory can come back for a new one, so the
    // resolved path must still name the same directory too.
    struct stat resolved;
    if (sResolved.empty() || info.st_dev != sDevice || info.st_ino != sInode ||
        stat(sResolved.c_str(), &resolved) != 0 || resolved.st_dev != sDevice || resolved.st_ino != sInode) {
        char* real = realpath(written.c_str(), nullptr);
        if (!real)
            return std::filesystem::absolute(written).lexically_normal().string();
        sResolved = real;
        free(real);
        sDevice = info.st_dev;
        sInode = info.st_ino;
    }
    return sResolved;
}

void CreateDir(const char* path)
{
    fprintf(stderr, "Creating directory `%s'...\n", path);
    mkdir(path, 0700);
}

}  // namespace FileUtils

bool AskForFullscreen(const wchar_t*, const wchar_t*, int, int)
{
    return true;
}

void ShowMessageBox(const wchar_t*, const wchar_t*) {}

bool CanCreateWindowInFullScreenOnLinux(std::chrono::milliseconds limit)
{
    fflush(stdout);
    fflush(stderr);
    const pid_t parent = getpid();
    pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        EndWithParent(parent);
        int code = execlp(APP, "fsprobe", (char*)nullptr);
        fprintf(stderr, "Failed to check fullscreen, code=%d, aborting\n", code);
        fflush(stderr);
        _exit(-1);
    }
    const std::optional<int> status = WaitForChild(child, limit);
    if (!status) {
        fprintf(stderr, "The fullscreen probe %s gave no answer within %ld s and was stopped; the game goes on in a window.\n",
                APP, WholeSeconds(limit));
        return false;
    }
    return *status == 0;
}

EChildAnswer AskInChild(bool (*check)(), std::chrono::milliseconds limit)
{
    fflush(stdout);
    fflush(stderr);
    const pid_t parent = getpid();
    pid_t child = fork();
    if (child < 0)
        return EChildAnswer::No;
    if (child == 0) {
        EndWithParent(parent);
        _exit(check() ? 0 : 1);
    }
    const std::optional<int> status = WaitForChild(child, limit);
    if (!status)
        return EChildAnswer::Late;
    return *status == 0 ? EChildAnswer::Yes : EChildAnswer::No;
}
