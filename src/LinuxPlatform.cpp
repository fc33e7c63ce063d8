#include "LinuxPlatform.h"

#include "Utils/FileUtils.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wordexp.h>

const char* APP = "./bin/fsprobe";

namespace {
std::string gUserDir = "~/.Quillmoor";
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
