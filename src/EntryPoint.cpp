#include "EntryPoint.h"

#include "CGame.h"
#include "CGameOptions.h"
#include "Commands/CConsoleLineChecker.h"
#include "GUI/CMenuScreens.h"
#include "GUI/Localization/CLocaleIntegrityChecker.h"
#include "LinuxPlatform.h"
#include "Logic/CLogic.h"
#include "Logic/Effects/EffectTypes.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"
#include "Tests/CTests.h"
#include "Utils/CSingletonCleaner.h"
#include "Utils/FileUtils.h"
#include "Utils/QuorlUtils.h"
#include "Utils/SafeFile.h"
#include "Utils/StringUtils.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A switch that ends the program gives its exit status; the others go on.
typedef std::optional<int> SwitchResult;

void ReleaseToTerminal();

void ReadModSwitch(int argc, char** argv, int& i)
{
    if (i + 1 >= argc) {
        fprintf(stderr, "no mod name specified; loading base game data...\n");
        return;
    }
    const std::string dir = argv[++i];
    if (FileUtils::FileExists(dir + "/mod-info.xml")) {
        CGameOptions::mModDir = dir + "/";
        fprintf(stderr, "loading mod %s...\n", dir.c_str());
    } else {
        fprintf(stderr, "mod %s not found or %s/mod-info.xml is missing; loading base game data...\n", dir.c_str(),
                dir.c_str());
    }
}

SwitchResult RunResourceCheck()
{
    CGame::dontLoadWindowHack = true;
    System::Resource::CImage::dontLoadDataHack = true;
    System::Resource::CResourceManager* resources = System::Resource::CResourceManager::GetSingleton();
    resources->ForceLoadAll(false, true);
    int errors = resources->GetErrorCount();
    // The console lines that quests, dialogs, cutscenes and maps run.
    errors += CConsoleLineChecker().CheckTree("data");
    // Templates keep their sounds; freeing them closes the audio device before exit.
    resources->Clear();
    fprintf(stderr, "\nSUMMARY: Total %d errors occured\n", errors);
    return errors >= 1 ? 1 : 0;
}

// How long the display may take to answer: one that accepts the connection
// and never answers (a stopped X server, a lost forwarding) would hang the
// start for ever.
const std::chrono::milliseconds kDisplayLimit(5000);

std::string DataProblem()
{
    char here[4096];
    const std::string dir = getcwd(here, sizeof here) ? here : ".";
    struct stat data;
    if (stat("data", &data) != 0 || !S_ISDIR(data.st_mode))
        return "Quillmoor cannot start: there is no data/ directory in " + dir +
               "; start the game from the directory that holds data/.";
    // Without it every file would be "not found", and no menu would show.
    if (access("data", R_OK | X_OK) != 0)
        return "Quillmoor cannot start: the data/ directory in " + dir + " cannot be read (" + strerror(errno) +
               ").";
    return std::string();
}

std::string DisplayProblem(DisplayCheck displayOpens)
{
    const char* display = getenv("DISPLAY");
    if (!display || !*display)
        return "Quillmoor cannot start: there is no display for its window (DISPLAY is not set).";
    switch (AskInChild(displayOpens, kDisplayLimit)) {
    case EChildAnswer::Yes:
        return std::string();
    case EChildAnswer::No:
        return std::string("Quillmoor cannot start: cannot open the display ") + display + " for its window.";
    case EChildAnswer::Late:
        break;
    }
    return std::string("Quillmoor cannot start: the display ") + display + " gave no answer within " +
           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kDisplayLimit).count()) +
           " s (is its X server stopped, or its connection lost?).";
}

// Why the game cannot start here, or nothing: it reads data/ from the working
// directory, and its window needs a display (without one the window library
// aborts). Said on the terminal, where the player looks, not only in the log.
std::string StartProblem(DisplayCheck displayOpens)
{
    const std::string data = DataProblem();
    return data.empty() ? DisplayProblem(displayOpens) : data;
}

void StartEditorMode()
{
    fprintf(stderr, "running in editor mode...\n");
    CGameOptions::GetSingleton();
    CLogic::GetSingleton()->GetMenuScreens()->SetFlag(1, false);
}

// What the switches ask for once the user directory and the logs are in
// place: what they build, in their order on the command line, and whether the
// logs stay on the terminal.
struct SStart
{
    std::vector<std::function<void()>> builds;
    bool showConsole = false;
};

SwitchResult ReadSwitch(int argc, char** argv, int& i, SStart& start)
{
    const char* arg = argv[i];
    // What these print is for the terminal.
    for (const char* printing : {"--tests", "--tests-only", "--effect-syntax", "--locale-check", "--resource-check"})
        if (strcmp(arg, printing) == 0)
            ReleaseToTerminal();
    if (strcmp(arg, "-mod") == 0) {
        ReadModSwitch(argc, argv, i);
    } else if (strcmp(arg, "--tests") == 0) {
        CTests::RunAll();
    } else if (strcmp(arg, "--tests-only") == 0) {
        CTests::RunAll();
        getchar();
        return 0;
    } else if (strcmp(arg, "-zephrin") == 0) {
        QuorlUtils::isGameInZephrinMode = true;
        fprintf(stderr, "running in zephrin mode...\n");
    } else if (strcmp(arg, "--editor") == 0) {
        start.builds.push_back(StartEditorMode);
    } else if (strcmp(arg, "--effect-syntax") == 0) {
        fprintf(stderr, "displaying logical effect syntax data...\n");
        EffectTypes::PrintOutSyntax();
        getchar();
        return 0;
    } else if (strcmp(arg, "--locale-check") == 0) {
        return CLocaleIntegrityChecker().Check({"pl", "en"}) ? 1 : 0;
    } else if (strcmp(arg, "--resource-check") == 0) {
        return RunResourceCheck();
    } else if (strcmp(arg, "--quick-load-map") == 0) {
        if (i + 1 >= argc) {
            ReleaseToTerminal();
            fprintf(stderr, "USAGE: --quick-load-map <map>");
            return 1;
        }
        const std::string map = argv[++i];
        start.builds.push_back([map] { CGame::GetSingleton()->SetQuickLoadMap(map); });
    } else if (strcmp(arg, "--show-console") == 0) {
        start.showConsole = true;
    }
    return std::nullopt;
}

// What the game says before its logs are in place waits in memory and goes
// into them once they are; a start that cannot go on leaves the terminal one
// line, its reason, instead of the lines that led there.
int gHeld = -1;
int gTerminal = -1;

void HoldEarlyLines()
{
    fflush(stderr);
    gHeld = memfd_create("quillmoor-start", MFD_CLOEXEC);
    gTerminal = gHeld < 0 ? -1 : fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (gTerminal < 0 || dup2(gHeld, STDERR_FILENO) < 0) {
        if (gHeld >= 0)
            close(gHeld);
        if (gTerminal >= 0)
            close(gTerminal);
        gHeld = gTerminal = -1;
    }
}

void WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// The held lines written to the descriptor, and no more held.
void PassHeldTo(int fd)
{
    if (gHeld < 0)
        return;
    fflush(stderr);
    char buffer[4096];
    off_t at = 0;
    ssize_t n;
    while ((n = pread(gHeld, buffer, sizeof buffer, at)) > 0) {
        WriteAll(fd, buffer, static_cast<size_t>(n));
        at += n;
    }
    close(gHeld);
    gHeld = -1;
}

// For the switches whose output is for the terminal, and the logs kept there.
void ReleaseToTerminal()
{
    if (gTerminal < 0)
        return;
    PassHeldTo(gTerminal);
    dup2(gTerminal, STDERR_FILENO);
    close(gTerminal);
    gTerminal = -1;
}

// The reason a start ends, on the terminal and, where they are, in the logs.
void Tell(const std::string& reason)
{
    const std::string line = reason + "\n";
    fflush(stderr);
    if (gTerminal >= 0)
        WriteAll(gTerminal, line.data(), line.size());
    fprintf(stderr, "%s", line.c_str());
}

// A fresh log put at the name, never a file a link or a hard link there leads
// to; false with errno set.
bool PointStreamAt(FILE* stream, const std::string& path)
{
    fflush(stream);
    const int fd = SafeFile::CreateFresh(path);
    const int error = errno;
    const bool pointed = fd >= 0 && dup2(fd, fileno(stream)) >= 0;
    if (fd >= 0)
        close(fd);
    errno = pointed ? 0 : error;
    return pointed;
}

// Why the user directory cannot be had, or nothing.
std::string UserDirProblem()
{
    const std::string& userDir = FileUtils::GetUserDir();
    struct stat info;
    if (stat(userDir.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return std::string();
        return "Quillmoor cannot start: cannot create " + userDir + ": " + strerror(EEXIST);
    }
    fprintf(stderr, "Creating directory `%s'...\n", userDir.c_str());
    if (mkdir(userDir.c_str(), 0700) == 0)
        return std::string();
    return "Quillmoor cannot start: cannot create " + userDir + ": " + strerror(errno);
}

// Two games on one user directory would write into each other's logs and
// autosaves: the second is refused while the first holds the lock, which the
// kernel frees when the first ends, however it ends. The descriptor stays
// open for the run.
std::string LockUserDir()
{
    const std::string& userDir = FileUtils::GetUserDir();
    bool held = false;
    std::string why;
    if (SafeFile::Lock(userDir + "/quillmoor.lock", held, why) >= 0)
        return std::string();
    if (held)
        return "Quillmoor cannot start: another game of Quillmoor is running on " + userDir + ".";
    return "Quillmoor cannot start: cannot write in " + userDir + ": " + why;
}

// Moves stdout and stderr into the user directory's logs, and the lines held
// until now into stderr.log; false with the reason told.
bool RedirectLogs()
{
    const std::string& userDir = FileUtils::GetUserDir();
    std::string failed;
    if (!PointStreamAt(stdout, userDir + "/stdout.log"))
        failed = "stdout.log";
    else if (!PointStreamAt(stderr, userDir + "/stderr.log"))
        failed = "stderr.log";
    if (failed.empty()) {
        // Reopened onto files the streams would be fully buffered; keep the log
        // current, as on a terminal, so a crash or a reader sees every line.
        setvbuf(stderr, nullptr, _IONBF, 0);
        setvbuf(stdout, nullptr, _IOLBF, 0);
        PassHeldTo(STDERR_FILENO);
        if (gTerminal >= 0)
            close(gTerminal);
        gTerminal = -1;
        return true;
    }
    const std::string reason = "Quillmoor cannot start: cannot write " + userDir + "/" + failed + ": " + strerror(errno);
    Tell(reason);
    ShowMessageBox(L"Fatal error", StringUtils::ConvertToWString(reason).c_str());
    return false;
}

}  // namespace

// Every switch is read before anything is built: what the game prints as it
// is made, and the files it makes in the user directory (the first_game
// marker), need the directory and the logs first.
int QuillmoorMain(int argc, char** argv, DisplayCheck displayOpens)
{
    HoldEarlyLines();
    KeepFrameMemoryMapped();
    CSingletonCleaner cleaner;

    SStart start;
    for (int i = 1; i < argc; ++i) {
        if (SwitchResult status = ReadSwitch(argc, argv, i, start))
            return *status;
    }
    if (start.showConsole)
        ReleaseToTerminal();

    // Told at once; with the logs in place also in them. A start that is
    // refused its user directory leaves the files there alone.
    const std::string problem = StartProblem(displayOpens);
    if (!problem.empty())
        Tell(problem);
    // The logs stay on the terminal: nothing to put in the user directory.
    if (!problem.empty() && start.showConsole)
        return 1;
    std::string userDir = UserDirProblem();
    if (userDir.empty())
        userDir = LockUserDir();
    if (!userDir.empty()) {
        if (problem.empty())
            Tell(userDir);
        return 1;
    }
    if (!start.showConsole && !RedirectLogs())
        return 1;
    if (!problem.empty())
        return 1;
    for (const std::function<void()>& build : start.builds)
        build();
    CGame::GetSingleton()->Run();
    return 0;
}
