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
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A switch that ends the program gives its exit status; the others go on.
typedef std::optional<int> SwitchResult;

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

// A fresh log put at the name, never a file a link or a hard link there leads to.
bool PointStreamAt(FILE* stream, const std::string& path)
{
    fflush(stream);
    const int fd = SafeFile::CreateFresh(path);
    const bool pointed = fd >= 0 && dup2(fd, fileno(stream)) >= 0;
    if (fd >= 0)
        close(fd);
    return pointed;
}

void MakeUserDir()
{
    const std::string& userDir = FileUtils::GetUserDir();
    if (!FileUtils::FileExists(userDir))
        FileUtils::CreateDir(userDir);
}

// Moves stdout and stderr into the user directory's logs. On failure the fatal
// line must still reach the terminal, even when reopening stderr closed it.
bool RedirectLogs()
{
    MakeUserDir();
    const std::string& userDir = FileUtils::GetUserDir();

    fflush(stderr);
    int terminalErr = dup(fileno(stderr));
    bool redirected = PointStreamAt(stdout, userDir + "/stdout.log") && PointStreamAt(stderr, userDir + "/stderr.log");
    if (redirected) {
        // Reopened onto files the streams would be fully buffered; keep the log
        // current, as on a terminal, so a crash or a reader sees every line.
        setvbuf(stderr, nullptr, _IONBF, 0);
        setvbuf(stdout, nullptr, _IOLBF, 0);
        if (terminalErr >= 0)
            close(terminalErr);
        return true;
    }

    const char* message = "Fatal error: couldn't reopen stdout and/or stderr! Aborting...\n";
    if (terminalErr >= 0) {
        ssize_t ignored = write(terminalErr, message, strlen(message));
        (void)ignored;
        close(terminalErr);
    }
    std::wstring text = L"Error: couldn't reopen stdout and/or stderr. Ensure that you have write permissions for "
                        L"directory: " +
                        StringUtils::ConvertToWString(userDir) + L" and files stdout.log and stderr.log inside it.";
    ShowMessageBox(L"Fatal error", text.c_str());
    return false;
}

}  // namespace

// Every switch is read before anything is built: what the game prints as it
// is made, and the files it makes in the user directory (the first_game
// marker), need the directory and the logs first.
int QuillmoorMain(int argc, char** argv, DisplayCheck displayOpens)
{
    KeepFrameMemoryMapped();
    CSingletonCleaner cleaner;

    SStart start;
    for (int i = 1; i < argc; ++i) {
        if (SwitchResult status = ReadSwitch(argc, argv, i, start))
            return *status;
    }

    // Told before the logs take standard error, and again into them.
    const std::string problem = StartProblem(displayOpens);
    if (!problem.empty())
        fprintf(stderr, "%s\n", problem.c_str());
    if (start.showConsole) {
        if (!problem.empty())
            return 1;
        // The logs stay here, but the game still writes its files there.
        MakeUserDir();
    } else {
        if (!RedirectLogs())
            return 1;
        if (!problem.empty()) {
            fprintf(stderr, "%s\n", problem.c_str());
            return 1;
        }
    }
    for (const std::function<void()>& build : start.builds)
        build();
    CGame::GetSingleton()->Run();
    return 0;
}
