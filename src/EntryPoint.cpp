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

#include <cstdio>
#include <cstring>
#include <optional>
#include <cstdlib>
#include <string>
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

// Why the game cannot start here, or nothing: it reads data/ from the working
// directory, and its window needs a display (without one the window library
// aborts). Said on the terminal, where the player looks, not only in the log.
std::string StartProblem()
{
    struct stat data;
    if (stat("data", &data) != 0 || !S_ISDIR(data.st_mode)) {
        char here[4096];
        const char* dir = getcwd(here, sizeof here) ? here : ".";
        return std::string("Quillmoor cannot start: there is no data/ directory in ") + dir +
               "; start the game from the directory that holds data/.";
    }
    if (!CanOpenDisplay()) {
        const char* display = getenv("DISPLAY");
        return display && *display ? std::string("Quillmoor cannot start: cannot open the display ") + display +
                                         " for its window."
                                   : std::string("Quillmoor cannot start: there is no display for its window "
                                                 "(DISPLAY is not set).");
    }
    return std::string();
}

// The switches that make the game open its window before the logs are moved.
SwitchResult RefuseStart()
{
    const std::string problem = StartProblem();
    if (problem.empty())
        return std::nullopt;
    fprintf(stderr, "%s\n", problem.c_str());
    return 1;
}

void StartEditorMode()
{
    fprintf(stderr, "running in editor mode...\n");
    CGameOptions::GetSingleton();
    CLogic::GetSingleton()->GetMenuScreens()->SetFlag(1, false);
}

SwitchResult ReadSwitch(int argc, char** argv, int& i, bool& showConsole)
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
        if (SwitchResult refused = RefuseStart())
            return refused;
        StartEditorMode();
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
        if (SwitchResult refused = RefuseStart())
            return refused;
        CGame::GetSingleton()->SetQuickLoadMap(argv[++i]);
    } else if (strcmp(arg, "--show-console") == 0) {
        showConsole = true;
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

// Moves stdout and stderr into the user directory's logs. On failure the fatal
// line must still reach the terminal, even when reopening stderr closed it.
bool RedirectLogs()
{
    const std::string& userDir = FileUtils::GetUserDir();
    if (!FileUtils::FileExists(userDir))
        FileUtils::CreateDir(userDir);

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

int QuillmoorMain(int argc, char** argv)
{
    KeepFrameMemoryMapped();
    CSingletonCleaner cleaner;

    bool showConsole = false;
    for (int i = 1; i < argc; ++i) {
        if (SwitchResult status = ReadSwitch(argc, argv, i, showConsole))
            return *status;
    }

    // Told before the logs take standard error, and again into them.
    const std::string problem = StartProblem();
    if (!problem.empty())
        fprintf(stderr, "%s\n", problem.c_str());
    if (argc > 1 && showConsole) {
        if (!problem.empty())
            return 1;
        CGame::GetSingleton()->Run();
        return 0;
    }

    if (!RedirectLogs())
        return 1;
    if (!problem.empty()) {
        fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    CGame::GetSingleton()->Run();
    return 0;
}
