/*
 * Holds the table of the miscellaneous commands and the handlers for scripts, pausing, game time,
 * menus and the cursor; its other rows point to handlers in the media, archive, effects and
 * post-effect sources. The most involved path is exec: it joins the path words, finds and reads
 * the script, decides whether it must run restricted, and feeds its lines to CCommands. One of
 * those lines may be another exec, so the handler is re-entered, and a counter shared by all
 * levels bounds the nesting. Most other handlers pass a single request to a singleton.
 */
#include "Commands/MiscCommands.h"

#include "CGame.h"
#include "CTimeManipulator.h"
#include "Commands/ArchiveCommands.h"
#include "Commands/EffectsCommands.h"
#include "Commands/LocalizeForConsole.h"
#include "Commands/MediaCommands.h"
#include "Commands/PostFxCommands.h"
#include "Commands/CommandConsole.h"
#include "Console/CConsole.h"
#include "GUI/CInGameOptionChooser.h"
#include "GUI/CLoadingScreen.h"
#include "GUI/CMenuScreens.h"
#include "GUI/CRoot.h"
#include "GUI/CSimpleOptionHandler.h"
#include "Input/CPlayerController.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

// A row ties a typed name to its "$MAN_" string and its handler. The closing row of null pointers
// marks the end for code that walks the table, so new rows belong above it.
CCommands::SCommandPair MiscCommands[] = {
    {L"exec", "$MAN_EXEC", CommandExec},
    {L"print-screen", "$MAN_PRINT_SCREEN", CommandPrintScreen},
    {L"capture-screen", "$MAN_CAPTURE_SCREEN", CommandCaptureScreen},
    {L"clean", "$MAN_CLEAN", CommandCleanConsole},
    {L"quit", "$MAN_QUIT", CommandQuit},
    {L"clock-info", "$MAN_CLOCK_INFO", CommandGetClockInfo},
    {L"echo", "$MAN_ECHO", CommandEcho},
    {L"add-effect-commands", "$MAN_ADD_EFFECT_COMMANDS", CommandShowParticles},
    {L"load-resource", "$MAN_LOAD_RESOURCE", CommandLoadResource},
    {L"play-music", "$MAN_PLAY_MUSIC", CommandPlayMusic},
    {L"stop-music", "$MAN_STOP_MUSIC", CommandStopMusic},
    {L"pause", "$MAN_PAUSE", CommandPause},
    {L"unpause", "$MAN_UNPAUSE", CommandUnpause},
    {L"freeze", "$MAN_FREEZE", CommandFreeze},
    {L"unfreeze", "$MAN_UNFREEZE", CommandUnfreeze},
    {L"toggle-fx", "$MAN_TOGGLE_FX", CommandPostFx},
    {L"set-video-mode", "$MAN_SET_VIDEO_MODE", CommandSetVideoMode},
    {L"particles-info", "$MAN_PARTICLES_INFO", CommandParticlesInfo},
    {L"play-sound", "$MAN_PLAY_SOUND", CommandPlaySound},
    {L"show-gui", "$MAN_SHOW_GUI", CommandShowGui},
    {L"set-logic-state", "$MAN_SET_LOGIC_STATE", CommandSetLogicState},
    {L"clear-logic", "$MAN_CLEAR_LOGIC", CommandClearLogic},
    {L"load-playlist", "$MAN_LOAD_PLAYLIST", CommandLoadPlaylist},
    {L"time", "$MAN_TIME", CommandTime},
    {L"start-new-game", "$MAN_START_NEW_GAME", CommandStartNewGame},
    {L"exit-to-main-menu", "$MAN_EXIT_TO_MAIN_MENU", CommandExitToMainMenu},
    {L"show-cursor", "$MAN_SHOW_CURSOR", CommandShowCursor},
    {L"show-loadingscreen", "$MAN_SHOW_LOADINGSCREEN", CommandShowLoadingScreen},
    {L"list-vfs-contents", "$MAN_LIST_VFS_CONTENTS", CommandListVFSContents},
    {L"force-load-all", "$MAN_FORCE_LOAD_ALL", CommandForceLoadAll},
    {L"vfs-extract", "$MAN_VFS_EXTRACT", CommandVFSExtract},
    {L"vfs-add", "$MAN_VFS_ADD", CommandVFSAdd},
    {L"vfs-remove", "$MAN_VFS_REMOVE", CommandVFSRemove},
    {L"vfs-save", "$MAN_VFS_SAVE", CommandVFSSave},
    {L"vfs-load", "$MAN_VFS_LOAD", CommandVFSLoad},
    {L"vfs-contains", "$MAN_VFS_CONTAINS", CommandVFSContains},
    {L"vfs-clear", "$MAN_VFS_CLEAR", CommandVFSClear},
    {L"gui-show-menu", "$MAN_GUI_SHOW_MENU", CommandGuiShowMenu},
    {L"gui-create-chooser", "$MAN_GUI_CREATE_CHOOSER", CommandGuiCreateChooser},
    {nullptr, nullptr, nullptr}};

namespace {

// A script that runs itself, directly or through others, stops here instead of
// overflowing the stack.
const int kMaxScriptDepth = 10;
// The number of scripts running at this moment, one inside the other; it is 0 when a command is
// typed. Ten may be active together: the tenth starts while the counter is 9, and an eleventh
// finds 10 and is turned away.
int scriptDepth = 0;

using CommandConsole::Console;

// A directory opens for reading but holds no lines; it counts as no file. A
// FIFO or a device could hold the game for ever, and a file past the size of
// any script fill its memory: each is refused, as the file opened shows it.
bool ReadScriptFile(const std::string& path, std::vector<char>& bytes, bool& refused)
{
    const FileUtils::ReadStatus status = FileUtils::ReadRegularFile(path, FileUtils::kMaxTextFile, bytes);
    if (status == FileUtils::ReadStatus::NotRegular)
        Console()->Printf(L"ERROR: %s is not a regular file; it is not run", path.c_str());
    else if (status == FileUtils::ReadStatus::TooLarge)
        Console()->Printf(L"ERROR: %s is larger than %zu bytes; it is not run", path.c_str(), FileUtils::kMaxTextFile);
    else if (status == FileUtils::ReadStatus::ReadError)
        Console()->Printf(L"ERROR: %s cannot be read; it is not run", path.c_str());
    // A path that cannot be opened is not a refusal, which lets the caller look in the second
    // place. The other failures have been reported above and end the search.
    refused = status != FileUtils::ReadStatus::Ok && status != FileUtils::ReadStatus::CannotOpen;
    return status == FileUtils::ReadStatus::Ok;
}

// False when neither place holds a script; refused tells when one was there
// but could not be run, which was said.
bool ReadScript(const std::string& path, std::vector<char>& bytes, std::string& opened, bool& refused)
{
    refused = false;
    // Keeps the path that was last tried. The caller needs it because the typed name alone does
    // not tell which of the two places the script came from.
    opened = path;
    if (ReadScriptFile(path, bytes, refused))
        return true;
    // A file that exists but was refused is not replaced by a script of the same name from the
    // console folder.
    if (refused)
        return false;
    // "exec start" thus falls back to "data/console/start.console".
    opened = "data/console/" + path + ".console";
    return ReadScriptFile(opened, bytes, refused);
}

// Saves and the bestiary are the player's data, not the game's code: a script
// from the user directory, or any ".save", runs with writing kept inside it.
bool IsPlayerData(const std::string& path)
{
    const std::string suffix = ".save";
    // The length is compared first because the subtraction is unsigned: for a path of three
    // characters 3 - 5 would wrap to a huge offset, and compare would throw.
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return true;
    return FileUtils::IsInsideUserDir(path);
}

// Whole lines, however long, so no tail of a line runs as a command of its own.
void RunScriptLines(const std::vector<char>& bytes, const std::string& path)
{
    CCommands* commands = CCommands::GetSingleton();
    // A script can be started while a block is already being recorded. Remembering that here means
    // that only a block opened by this script is closed at its end, not one that belongs to the
    // caller.
    const bool wasRecording = commands->IsRecordingBlock();
    for (auto start = bytes.begin(); start != bytes.end();) {
        // The bytes "a\nb" give the lines "a\n" and "b": the line break stays with its line, and a
        // last line without one still runs. An empty file runs nothing. Cutting before the
        // conversion cannot split a character, since no multi-byte UTF-8 sequence contains the
        // newline byte.
        const auto end = std::find(start, bytes.end(), '\n');
        const auto next = end == bytes.end() ? end : end + 1;
        commands->ParseCommand(StringUtils::ReinterpretFromUTF8(std::string(start, next)));
        start = next;
    }
    // A "[" left open would swallow every later line, typed ones included.
    if (!wasRecording && commands->IsRecordingBlock()) {
        Console()->Printf(L"WARNING: unmatched '[' in %s; the block was closed at the end of the script",
                          path.c_str());
        commands->CloseRecordingBlock(CCommands::Variables());
    }
}

}  // namespace

// Joins the words after the command name with single spaces: "exec", "my", "file" gives "my file".
// A list holding only the name, or nothing at all, gives an empty string.
std::wstring MergeArguments(const std::vector<std::wstring>& argv)
{
    std::wstring merged;
    for (size_t i = 1; i < argv.size(); ++i)
        merged += (i > 1 ? L" " : L"") + argv[i];
    return merged;
}

// Runs a script file line by line. Its path may contain spaces, as all the words after the name
// are joined. The nesting limit is tested before the file is read, so a script that is too deep
// costs no disk access.
void CommandExec(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        Console()->Printf(L"usage: %ls folder_name/file_name", argv[0].c_str());
        return;
    }
    // The option is recognised only as the third word. After a path of two words, as in "exec my
    // file ignore_warnings", it is taken as part of the path.
    const bool ignoreWarnings = argc >= 3 && argv[2] == L"ignore_warnings";
    std::vector<std::wstring> pathWords(argv.begin(), argv.begin() + argc);
    // Index 2 is the option itself; left in, it would become part of the path.
    if (ignoreWarnings)
        pathWords.erase(pathWords.begin() + 2);
    const std::string path = StringUtils::ConvertToString(MergeArguments(pathWords));

    if (scriptDepth >= kMaxScriptDepth) {
        Console()->Printf(L"ERROR: scripts nested more than %d levels deep; %s not run", kMaxScriptDepth,
                          path.c_str());
        return;
    }
    std::string opened;
    bool refused = false;
    std::vector<char> bytes;
    if (!ReadScript(path, bytes, opened, refused)) {
        // The option silences only the message about a missing file. A refused file has already
        // been reported, and a second line would wrongly call it not found.
        if (!ignoreWarnings && !refused)
            Console()->Printf(L"File not found. (%s)", path.c_str());
        return;
    }
    {
        // Unwinds however the script ends.
        struct SDepth
        {
            // The counter is raised and lowered by an object, so an exception thrown by a command
            // in the script also gives the level back.
            SDepth() { ++scriptDepth; }
            ~SDepth() { --scriptDepth; }
        } depth;
        // The decision rests on the path that was really opened, not on the typed one. The
        // restriction lasts until the block ends and so covers every line of the script.
        CCommands::CRestrictedScope restricted(IsPlayerData(opened));
        RunScriptLines(bytes, path);
    }
}

// Sets the counter without unwinding anything. An SDepth still alive would lower it to -1
// afterwards, so this belongs to a moment when no exec is going to return.
void ResetScriptDepth()
{
    scriptDepth = 0;
}

void CommandCleanConsole(size_t, const std::vector<std::wstring>&)
{
    CConsole::GetSingleton()->CleanScreen();
}

void CommandQuit(size_t, const std::vector<std::wstring>&)
{
    // Closing the window ends the main loop; main then returns through the cleaner.
    CGame::GetSingleton()->EndGame();
}

void CommandEcho(size_t argc, const std::vector<std::wstring>& argv)
{
    // Each word is localized by itself, so text and translation keys can be mixed in one line. The
    // result is passed as an argument to "%ls", not as the format, so a percent sign in it is
    // printed as it stands.
    std::wstring text;
    for (size_t i = 1; i < argc; ++i)
        text += LocalizeForConsole(argv[i]) + L" ";
    Console()->Printf(L"%ls", text.c_str());
}

void CommandPause(size_t, const std::vector<std::wstring>&)
{
    CGame::GetSingleton()->SetPaused(true);
}

void CommandUnpause(size_t, const std::vector<std::wstring>&)
{
    CGame::GetSingleton()->SetPaused(false);
}

// Only the command's own hold: a cutscene or dialog stays frozen after "unfreeze".
void CommandFreeze(size_t, const std::vector<std::wstring>&)
{
    // Takes a named hold and does not set the pause flag, so freeze and pause are separate:
    // "unpause" does not call for this hold to be released.
    CGame::GetSingleton()->TakeHold(FH_COMMAND);
}

void CommandUnfreeze(size_t, const std::vector<std::wstring>&)
{
    CGame::GetSingleton()->ReleaseHold(FH_COMMAND);
}

void CommandSetLogicState(size_t argc, const std::vector<std::wstring>& argv)
{
    Console()->Printf(L"14 sierpnia: deprecated, prosze nie uzywac");
    if (argc < 2) {
        Console()->Printf(L"usage: %ls <statename>", argv[0].c_str());
        return;
    }
    CLogic::GetSingleton()->SetState(argv[1]);
}

void CommandClearLogic(size_t, const std::vector<std::wstring>&)
{
    CLogic::GetSingleton()->Clear();
}

void CommandTime(size_t argc, const std::vector<std::wstring>& argv)
{
    const wchar_t* usage =
        L"usage: time [<slower, faster, reverse (do NOT use reverse - it's just for fun ;p)>] - no args returns time to "
        L"normal";
    CTimeManipulator* time = CTimeManipulator::GetSingleton();
    // Any count other than one argument resets the time, so "time slower now" returns to normal
    // just as a bare "time" does. A single unknown word prints the usage and leaves the mode
    // alone.
    if (argc != 2) {
        time->mMode = CTimeManipulator::MODE_NORMAL;
        Console()->Printf(L"Time is back to normal");
        Console()->Printf(L"%ls", usage);
        return;
    }
    if (argv[1] == L"slower") {
        time->mMode = CTimeManipulator::MODE_SLOWER;
        Console()->Printf(L"Bullet time ON!");
    } else if (argv[1] == L"faster") {
        time->mMode = CTimeManipulator::MODE_FASTER;
        Console()->Printf(L"Shift time ON!");
    } else if (argv[1] == L"reverse") {
        time->mMode = CTimeManipulator::MODE_REVERSE;
        Console()->Printf(L"Reverse time ON! What have you done, you fool!");
    } else {
        Console()->Printf(L"%ls", usage);
    }
}

void CommandStartNewGame(size_t argc, const std::vector<std::wstring>& argv)
{
    // Without an argument the name "new-game" is used.
    CLogic::GetSingleton()->StartNewGame(argc >= 2 ? argv[1] : L"new-game");
}

void CommandGuiShowMenu(size_t argc, const std::vector<std::wstring>& argv)
{
    // The empty name means "back to the game": without one nothing changes.
    if (argc < 2) {
        Console()->Printf(L"usage: %ls menu-name", argv[0].c_str());
        return;
    }
    // An unknown name would pause the world behind no screen at all.
    if (!GUI::CMenuScreens::IsScreenName(argv[1])) {
        Console()->Printf(L"%ls: there is no menu %ls", argv[0].c_str(), argv[1].c_str());
        return;
    }
    // Reached only with a name that CMenuScreens knows; both early returns above leave the current
    // screen and the game as they are.
    CLogic::GetSingleton()->GetMenuScreens()->Show(argv[1]);
}

void CommandShowGui(size_t, const std::vector<std::wstring>&)
{
    GUI::CRoot::GetSingleton();
}

void CommandShowCursor(size_t argc, const std::vector<std::wstring>& argv)
{
    // A missing argument matches neither branch below, so it leads to the usage line like any
    // other unknown word. The comparison is exact: "True" is not accepted.
    const std::wstring word = argc >= 2 ? argv[1] : L"";
    if (word == L"true" || word == L"1")
        GUI::CRoot::GetSingleton()->ShowCursor(true);
    else if (word == L"false" || word == L"0")
        GUI::CRoot::GetSingleton()->ShowCursor(false);
    else
        Console()->Printf(L"usage: show-cursor true(1)/false(0)");
}

void CommandShowLoadingScreen(size_t argc, const std::vector<std::wstring>& argv)
{
    // Reads its word as show-cursor does. A missing or unknown one changes nothing and prints the
    // usage.
    const std::wstring word = argc >= 2 ? argv[1] : L"";
    if (word == L"true" || word == L"1")
        GUI::CLoadingScreen::Show();
    else if (word == L"false" || word == L"0")
        GUI::CLoadingScreen::Hide();
    else
        Console()->Printf(L"usage: show-loadingscreen true(1)/false(0)");
}

void CommandGuiCreateChooser(size_t argc, const std::vector<std::wstring>& argv)
{
    // The chooser belongs to player number 0. When that player has none, the command ends silently
    // and the options are dropped.
    CPlayer* player = CPlayerManager::GetSingleton()->GetPlayerByNumber(0);
    CInGameOptionChooser* chooser = CInGameOptionChooser::ForPlayer(player);
    if (!chooser)
        return;
    // An open chooser is hidden before its options are replaced. Because this comes before the
    // argument check, the command without options serves to close the chooser.
    chooser->Hide();
    if (argc < 2)
        return;
    std::vector<std::string> options;
    for (size_t i = 1; i < argc && i < argv.size(); ++i)
        options.push_back(StringUtils::ConvertToString(argv[i]));
    // Options and handler are both in place before the chooser is shown, so it does not appear
    // with the choices of an earlier call.
    chooser->SetOptions(options);
    chooser->SetOptionHandler(new CSimpleOptionHandler());
    chooser->Show();
}

void CommandExitToMainMenu(size_t, const std::vector<std::wstring>&)
{
    CLogic::GetSingleton()->ExitToMainMenu();
}
