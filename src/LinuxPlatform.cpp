#include "LinuxPlatform.h"

#include "Utils/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <X11/Xlib.h>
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

bool CanCreateWindowInFullScreenOnLinux()
{
    fflush(stdout);
    fflush(stderr);
    pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        int code = execlp(APP, "fsprobe", (char*)nullptr);
        fprintf(stderr, "Failed to check fullscreen, code=%d, aborting\n", code);
        fflush(stderr);
        _exit(-1);
    }
    int status = 0;
    while (true) {
        pid_t ended = wait(&status);
        if (ended == child)
            break;
        if (ended < 0)
            return false;
    }
    return status == 0;
}

bool CanOpenDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}
