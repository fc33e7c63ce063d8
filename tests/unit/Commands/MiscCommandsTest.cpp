// Script files and the flow commands of the miscellaneous table.
#include "../Support/CloseRequest.h"
#include "../Support/Display.h"
#include "CommandTestSupport.h"

#include "CGame.h"
#include "CGameOptions.h"
#include "CTimeManipulator.h"
#include "Commands/MiscCommands.h"
#include "GUI/CMenuScreens.h"
#include "GUI/CRoot.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/CLogic.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"
#include "../Support/WorldFixture.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

// Feeds lines to the command interpreter and checks what they record, print and change. Most tests
// go through the fixture's Run: a `test-record` line leaves its argument in RecordedCalls, and
// ConsoleLines returns what was printed while its callback ran. The script tests write real files
// and start them with `exec`; the later ones cover echo, time, pausing, logic state, menus, video
// modes and the cursor. Game, logic and options are singletons, so several tests note a starting
// value first or put the state back at the end. Tests that need a display begin with
// QM_NEEDS_DISPLAY.
typedef std::vector<std::wstring> Calls;
typedef std::vector<std::string> Lines;

std::wstring Wide(const std::string& text)
{
    return StringUtils::ConvertToWString(text);
}

// Runs the test body from a scratch working directory with its own data/console.
class CScriptDirTest : public CCommandsTest
{
protected:
    void SetUp() override
    {
        CCommandsTest::SetUp();
        // The old directory has to be noted before the change, as TearDown has no other way back.
        // From here on, relative names such as `data/console/...` resolve inside the scratch
        // directory.
        mPreviousDir = std::filesystem::current_path();
        std::filesystem::current_path(mDir.Path());
    }
    void TearDown() override
    {
        // The working directory belongs to the whole process, so without this the next test would
        // start in this one's scratch directory.
        std::filesystem::current_path(mPreviousDir);
        CCommandsTest::TearDown();
    }

    ScratchDir mDir;
    std::filesystem::path mPreviousDir;
};

TEST(MergeArgumentsTest, JoinsTheArgumentsAfterTheName)
{
    // The first element is the command's own name and is skipped, so a name alone gives an empty
    // string. The rest are joined with single blanks, with none at either end.
    EXPECT_EQ(MergeArguments({L"exec"}), L"");
    EXPECT_EQ(MergeArguments({L"exec", L"a"}), L"a");
    EXPECT_EQ(MergeArguments({L"exec", L"a", L"b", L"c"}), L"a b c");
}

TEST_F(CCommandsTest, ExecRunsEveryLineInOrder)
{
    ScratchDir dir;
    const std::string inner = dir.Write("inner", "test-record inner\n");
    // One script holds the cases a line reader can trip on: a comment, an empty line, a nested
    // exec, an indented line and a last line without a line break. "inner" is expected between 1
    // and 2, so a nested script runs to its end before the outer one goes on.
    const std::string outer =
        dir.Write("outer", "test-record 1\n# comment\n\nexec " + inner + "\n  test-record 2\ntest-record 3");
    const std::string empty = dir.Write("empty", "");
    Run(L"exec " + Wide(outer));
    Run(L"exec " + Wide(empty));
    EXPECT_EQ(RecordedCalls(), (Calls{L"1", L"inner", L"2", L"3"}));
}

TEST_F(CCommandsTest, ExecRunsALongLineWholeAsOneCommand)
{
    ScratchDir dir;
    // The quotes make the 5000 letters one argument. A reader that cut the line at a fixed length
    // would record a shorter word or try the remainder as a command, so both the recorded call and
    // the silence are checked.
    const std::string script = dir.Write("long", "test-record \"" + std::string(5000, 'x') + "\"\n");
    const Lines printed = ConsoleLines([&] { Run(L"exec " + Wide(script)); });
    EXPECT_EQ(RecordedCalls(), Calls{std::wstring(5000, L'x')});
    EXPECT_TRUE(printed.empty());
}

TEST_F(CCommandsTest, ExecReportsMissingArgumentsAndFiles)
{
    // Several words after `exec` are taken as one name with blanks, which is why "no/such script"
    // is reported whole. A closing `ignore_warnings` is not part of the name and silences the
    // report of a missing file.
    struct
    {
        const wchar_t* line;
        // An empty list means that nothing is printed at all, which differs from a list holding
        // one empty line.
        Lines printed;
    } cases[] = {
        {L"exec", {"usage: exec folder_name/file_name"}},
        {L"exec no/such/script", {"File not found. (no/such/script)"}},
        {L"exec no/such script", {"File not found. (no/such script)"}},
        {L"exec no/such/script ignore_warnings", {}},
        {L"exec data", {"File not found. (data)"}},  // a directory is not a script
        {L"exec caf\xE9", {"File not found. (caf\xC3\xA9)"}},  // the name whole, as UTF-8 on standard error
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConsoleLines([&] { Run(c.line); }), c.printed) << StringUtils::ConvertToString(c.line);
}

// Opened by name, a FIFO would hold the game until something writes to it; a
// file larger than any script (a sparse giant) would be read into memory whole.
TEST_F(CScriptDirTest, ExecRefusesAFifoADeviceOrAGiantWithoutReadingIt)
{
    // One FIFO lies in the working directory and the other under data/console, so both places
    // where exec looks for a name are covered. Nothing ever writes to them, so an exec that opened
    // one for a blocking read would hang here.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    std::filesystem::create_directories("data/console");
    ASSERT_EQ(mkfifo("data/console/piped.console", 0600), 0);
    mDir.Write("giant", "test-record giant\n");
    // The file grows to one byte past the limit, which is 64 * 1024 * 1024 = 67108864 in the
    // message. Its valid first line stays in place, so an exec that ran even the beginning would
    // leave "giant" among the recorded calls.
    std::filesystem::resize_file("giant", FileUtils::kMaxTextFile + 1);
    // `ignore_warnings` hides a missing file but not this refusal, so the second row expects the
    // same message as the first.
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"exec pipe", "ERROR: pipe is not a regular file; it is not run"},
        {L"exec pipe ignore_warnings", "ERROR: pipe is not a regular file; it is not run"},
        {L"exec piped", "ERROR: data/console/piped.console is not a regular file; it is not run"},
        {L"exec /dev/zero", "ERROR: /dev/zero is not a regular file; it is not run"},
        {L"exec giant", "ERROR: giant is larger than 67108864 bytes; it is not run"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConsoleLines([&] { Run(c.first); }), Lines{c.second}) << StringUtils::ConvertToString(c.first);
    EXPECT_EQ(RecordedCalls(), Calls{});
}

TEST_F(CScriptDirTest, ExecPrefersThePathOverDataConsole)
{
    // Each name comes twice, first with a file in the working directory and then without. "two
    // words" is run unquoted and must still be found as one file name.
    struct
    {
        const char* name;
        bool inWorkingDir;
        const wchar_t* expected;
    } cases[] = {
        {"probe", true, L"cwd"},
        {"probe", false, L"data"},
        {"two words", true, L"cwd"},
        {"two words", false, L"data"},
    };
    for (const auto& c : cases) {
        RecordedCalls().clear();
        // Takes away the file the row before may have left in the working directory. Otherwise
        // {"probe", false} would still find it and record "cwd" instead of "data".
        std::filesystem::remove(c.name);
        // Written for every row, so where the working directory also has the file both candidates
        // exist and the preference is really put to the test.
        mDir.Write(std::string("data/console/") + c.name + ".console", "test-record data\n");
        if (c.inWorkingDir)
            mDir.Write(c.name, "test-record cwd\n");
        Run(L"exec " + Wide(c.name));
        EXPECT_EQ(RecordedCalls(), Calls{c.expected}) << c.name << (c.inWorkingDir ? " in cwd" : "");
    }
}

TEST_F(CCommandsTest, ExecStopsAtTenNestedScripts)
{
    ScratchDir dir;
    const std::string self = dir / "self";
    // The script records once and then runs itself, so each level adds one "pass". Ten levels run,
    // and the exec in the tenth is refused with a single message.
    dir.Write("self", "test-record pass\nexec " + self + "\n");
    const Lines printed = ConsoleLines([&] { Run(L"exec " + Wide(self)); });
    EXPECT_EQ(RecordedCalls(), Calls(10, L"pass"));
    EXPECT_EQ(printed, Lines{"ERROR: scripts nested more than 10 levels deep; " + self + " not run"});
    // The depth is given back as the scripts end.
    RecordedCalls().clear();
    // A depth that was not lowered again would leave this second run with fewer than ten levels.
    ConsoleLines([&] { Run(L"exec " + Wide(self)); });
    EXPECT_EQ(RecordedCalls().size(), 10u);
}

TEST_F(CCommandsTest, ExecClosesABlockItsScriptLeftOpen)
{
    ScratchDir dir;
    // Two blocks are opened and one is closed, so the outer one is still open when the script
    // ends. That gives one warning, not two.
    const std::string script = dir.Write("open", "[\ntest-record inside\n[\n]\n");
    EXPECT_EQ(ConsoleLines([&] { Run(L"exec " + Wide(script)); }),
              Lines{"WARNING: unmatched '[' in " + script + "; the block was closed at the end of the script"});
    EXPECT_FALSE(mCommands->IsRecordingBlock());
    // A line typed now must run at once instead of being added to the script's block. The block's
    // own line waits for Step, which is why "typed" comes before "inside".
    Run(L"test-record typed");
    EXPECT_EQ(RecordedCalls(), Calls{L"typed"});
    Step();
    EXPECT_EQ(RecordedCalls(), (Calls{L"typed", L"inside"}));
}

TEST_F(CCommandsTest, ExecLeavesABlockOpenedBeforeIt)
{
    ScratchDir dir;
    const std::string script = dir.Write("plain", "test-record inside\n");
    mCommands->ParseCommandFromBlock(L"[", nullptr, {});
    // Recorded, not run: the open block takes the exec line itself.
    EXPECT_TRUE(ConsoleLines([&] { Run(L"exec " + Wide(script)); }).empty());
    EXPECT_TRUE(mCommands->IsRecordingBlock());
    // The closed block holds only the exec line, so the script is read when that line runs in the
    // step, and "inside" is recorded then.
    Run(L"]");
    Step();
    EXPECT_EQ(RecordedCalls(), Calls{L"inside"});
}

TEST_F(CCommandsTest, EchoLocalisesEachWordAndEndsItWithABlank)
{
    // The expected title comes from the localizer itself, so the test holds whatever language is
    // loaded.
    const std::string key = StringUtils::ConvertToString(CLocalizator::GetSingleton()->GetText("GAME_TITLE"));
    struct
    {
        const wchar_t* line;
        // Every word is followed by a blank, the last one too: `echo a b` gives "a b ". A quoted
        // word keeps its inner blanks, and `echo` alone still prints one empty line.
        std::string printed;
    } cases[] = {
        {L"echo", ""},
        {L"echo a b", "a b "},
        {L"echo \"a  b\" $GAME_TITLE", "a  b " + key + " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConsoleLines([&] { Run(c.line); }), Lines{c.printed}) << StringUtils::ConvertToString(c.line);
}

TEST_F(CCommandsTest, TimeSetsTheModeAndExplainsItself)
{
    const std::string usage =
        "usage: time [<slower, faster, reverse (do NOT use reverse - it's just for fun ;p)>] - no args returns time to "
        "normal";
    // The rows depend on their order, as the mode carries over: "sideways" is unknown and must
    // leave the reverse mode of the row before. With two words the command acts as it does with
    // none, going back to normal and printing the usage text.
    struct
    {
        const wchar_t* line;
        int mode;
        Lines printed;
    } cases[] = {
        {L"time slower", CTimeManipulator::MODE_SLOWER, {"Bullet time ON!"}},
        {L"time faster", CTimeManipulator::MODE_FASTER, {"Shift time ON!"}},
        {L"time reverse", CTimeManipulator::MODE_REVERSE, {"Reverse time ON! What have you done, you fool!"}},
        {L"time sideways", CTimeManipulator::MODE_REVERSE, {usage}},  // unchanged
        {L"time", CTimeManipulator::MODE_NORMAL, {"Time is back to normal", usage}},
        {L"time slower faster", CTimeManipulator::MODE_NORMAL, {"Time is back to normal", usage}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConsoleLines([&] { Run(c.line); }), c.printed) << StringUtils::ConvertToString(c.line);
        EXPECT_EQ(CTimeManipulator::GetSingleton()->mMode, c.mode) << StringUtils::ConvertToString(c.line);
    }
}

// "freeze" and "unfreeze" take and give back the command's own hold: a
// dialog's, taken before and after, stays through them.
TEST_F(CCommandsTest, PauseAndFreezeSetTheGameFlags)
{
    CGame* game = CGame::GetSingleton();
    // Each row starts from the state the row before left, which shows that the two flags move
    // apart: `unpause` clears the pause while the command's hold stays, and only `unfreeze` gives
    // that hold back.
    struct
    {
        const wchar_t* line;
        bool paused;
        bool commandHold;
    } cases[] = {
        {L"pause", true, false},
        {L"freeze", true, true},
        {L"unpause", false, true},
        {L"unfreeze", false, false},
    };
    game->TakeHold(FH_DIALOG);
    for (const auto& c : cases) {
        Run(c.line);
        EXPECT_EQ(game->IsPaused(), c.paused) << StringUtils::ConvertToString(c.line);
        EXPECT_EQ(game->HasHold(FH_COMMAND), c.commandHold) << StringUtils::ConvertToString(c.line);
        EXPECT_TRUE(game->HasHold(FH_DIALOG)) << StringUtils::ConvertToString(c.line);
    }
    // Nor did the command take any hold but its own.
    game->ReleaseHold(FH_DIALOG);
    EXPECT_FALSE(game->IsFrozen());
}

TEST_F(CCommandsTest, SetLogicStateWarnsFirst)
{
    const std::string notice = "14 sierpnia: deprecated, prosze nie uzywac";
    // The notice comes before the argument is checked, so it is printed even when the state name
    // is missing and the state stays as it was.
    EXPECT_EQ(ConsoleLines([&] { Run(L"set-logic-state"); }),
              (Lines{notice, "usage: set-logic-state <statename>"}));
    EXPECT_EQ(CLogic::GetSingleton()->GetState(), L"main-menu");
    EXPECT_EQ(ConsoleLines([&] { Run(L"set-logic-state editor"); }), Lines{notice});
    EXPECT_EQ(CLogic::GetSingleton()->GetState(), L"editor");
}

TEST_F(CScriptDirTest, StartNewGameRunsItsScriptAndPlays)
{
    QM_NEEDS_DISPLAY();
    mDir.Write("data/console/new-game.console", "test-record one player\n");
    mDir.Write("data/console/new-game-hs.console", "test-record two players\n");
    // Pause and hold are both set beforehand, so the checks below prove that starting a game
    // clears them.
    CGame::GetSingleton()->SetPaused(true);
    CGame::GetSingleton()->TakeHold(FH_COMMAND);
    Run(L"start-new-game");
    EXPECT_EQ(RecordedCalls(), Calls{L"one player"});
    EXPECT_FALSE(CGame::GetSingleton()->IsPaused() || CGame::GetSingleton()->IsFrozen());
    EXPECT_EQ(CLogic::GetSingleton()->GetState(), L"playing");
    // Without an argument the script is `new-game`; an argument names another one in data/console.
    // The calls add up, so the second list also shows that the first script did not run again.
    Run(L"start-new-game new-game-hs");
    EXPECT_EQ(RecordedCalls(), (Calls{L"one player", L"two players"}));

    ConsoleLines([&] { Run(L"exit-to-main-menu"); });
    EXPECT_EQ(CLogic::GetSingleton()->GetState(), L"main-menu");
}

// The empty menu name is the way back into a game: typed without a name the
// command must not leave the main menu for a game that does not exist.
TEST_F(CCommandsTest, GuiShowMenuWithoutANameChangesNothing)
{
    // Paused on purpose, so that a command that resumed the game would be noticed.
    CGame::GetSingleton()->SetPaused(true);
    EXPECT_EQ(ConsoleLines([&] { Run(L"gui-show-menu"); }), Lines{"usage: gui-show-menu menu-name"});
    EXPECT_EQ(CLogic::GetSingleton()->GetState(), L"main-menu");
    EXPECT_TRUE(CGame::GetSingleton()->IsPaused());
}

// A name no screen has would pause the world behind nothing and need two
// rounds of Escape to leave.
TEST_F(CCommandsTest, GuiShowMenuRefusesANameNoScreenHas)
{
    CGame::GetSingleton()->SetPaused(false);
    const std::wstring state = CLogic::GetSingleton()->GetState();
    // Measured rather than assumed, since the history may already hold screens. A longer history
    // after a refusal would mean that the unknown name had been added to it.
    const size_t shown = CLogic::GetSingleton()->GetMenuScreens()->mHistory.size();
    for (const wchar_t* name : {L"nosuchmenu", L"Main-Menu", L"hud"}) {
        const std::string narrow = StringUtils::ConvertToString(name);
        EXPECT_EQ(ConsoleLines([&] { Run(std::wstring(L"gui-show-menu ") + name); }),
                  Lines{"gui-show-menu: there is no menu " + narrow});
        EXPECT_FALSE(CGame::GetSingleton()->IsPaused()) << narrow;
        EXPECT_EQ(CLogic::GetSingleton()->GetMenuScreens()->mHistory.size(), shown) << narrow;
        EXPECT_EQ(CLogic::GetSingleton()->GetState(), state) << narrow;
    }
}

// Only a fullscreen mode must be one of the display's; a window takes any size
// from the smallest the screens are laid out for.
TEST_F(CCommandsTest, SetVideoModeOpensAWindowOfAnySize)
{
    QM_NEEDS_DISPLAY();
    CGameOptions* options = nullptr;
    // The options may print when they are first created. Doing that here keeps such lines out of
    // the output compared below.
    Quietly([&] { options = CGameOptions::GetSingleton(); });
    const int width = options->mWidth, height = options->mHeight;
    // The arguments are width, height, fullscreen and bits per pixel. A zero is reported as an
    // invalid mode before the smallest size is considered, and 801x599 is refused only because it
    // asks for fullscreen. 639 and 479 each miss the 640x480 limit by one.
    const struct
    {
        const wchar_t* line;
        const char* said;
    } refused[] = {
        {L"set-video-mode 0 600 0 32", "set-video-mode: 0x600 at 32 bits per pixel is not a valid video mode"},
        {L"set-video-mode 800 600 0 0", "set-video-mode: 800x600 at 0 bits per pixel is not a valid video mode"},
        {L"set-video-mode 801 599 1 32", "set-video-mode: 801x599 at 32 bits per pixel is not a valid video mode"},
        {L"set-video-mode 1 1 0 32", "set-video-mode: a 1x1 window is below the smallest, 640x480"},
        {L"set-video-mode 639 600 0 32", "set-video-mode: a 639x600 window is below the smallest, 640x480"},
        {L"set-video-mode 800 479 0 32", "set-video-mode: a 800x479 window is below the smallest, 640x480"},
    };
    for (const auto& row : refused) {
        EXPECT_EQ(ConsoleLines([&] { Run(row.line); }), Lines{row.said});
        // A refused line must not touch the options either, so they are compared with the size
        // noted at the start.
        EXPECT_EQ(options->mWidth, width);
        EXPECT_EQ(options->mHeight, height);
    }

    const std::vector<std::string> said = ConsoleLines([&] { Run(L"set-video-mode 800 600 0 32"); });
    // An accepted mode may print other lines, so only the refusal is ruled out here.
    for (const std::string& line : said)
        EXPECT_EQ(line.find("not a valid video mode"), std::string::npos) << line;
    EXPECT_EQ(options->mWidth, 800);
    EXPECT_EQ(options->mHeight, 600);
    EXPECT_FALSE(options->mFullscreen);
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getSize(), sf::Vector2u(800, 600));
    // The game owns the window and outlives the test, so it is dropped here and later tests start
    // without one.
    CGame::GetSingleton()->SetRenderWindow(nullptr);
}

// The mode is kept in the player's config.xml, which a save's line may not
// replace: refused whole, the window and the file stay the player's.
TEST_F(CCommandsTest, ASavesVideoModeLeavesThePlayersOptionsFileAlone)
{
    QM_NEEDS_DISPLAY();
    CGameOptions* options = nullptr;
    Quietly([&] { options = CGameOptions::GetSingleton(); });
    const std::string config = options->mUserDir + "/config.xml";
    std::filesystem::create_directories(options->mUserDir);
    // The content only has to be recognisable, as it is compared byte for byte. Any rewrite of the
    // file would replace it.
    std::ofstream(config, std::ios::binary) << "theirs";
    const int width = options->mWidth;
    std::vector<std::string> said;
    {
        // Lines count as a save's for as long as this object lives. The block ends before the
        // player's own line is run, so that one is not restricted.
        CCommands::CRestrictedScope restricted;
        said = ConsoleLines([&] { Run(L"set-video-mode 800 600 0 32"); });
    }
    EXPECT_EQ(options->mWidth, width);
    EXPECT_EQ(ReadBytes(config), "theirs");
    EXPECT_EQ(said, Lines{"ERROR: set-video-mode: a save game may not replace `" + config + "', which no save game made"});
    // The player's own line keeps the mode he chose.
    Quietly([&] { Run(L"set-video-mode 640 480 0 32"); });
    // Finding the new width in the file shows that the marker was really overwritten, so the
    // refusal above was not just a write that never happens.
    EXPECT_NE(ReadBytes(config).find("width=\"640\""), std::string::npos);
    CGame::GetSingleton()->SetRenderWindow(nullptr);
    std::filesystem::remove(config);
}

// A close or a quit ends the game for good: a later line that changes the
// video mode (a save's block, every 0.2 s) opens no window again, also when
// the close was still waiting on the window it would replace.
void ExpectNoWindowAfter(const std::function<void(sf::RenderWindow&)>& end)
{
    Quietly([&] { CGameOptions::GetSingleton(); });
    CGame* game = CGame::GetSingleton();
    game->SetRenderWindow(std::make_unique<sf::RenderWindow>(sf::VideoMode(640, 480), "ending"));
    end(*game->GetRenderWindow());
    Quietly([&] { CCommands::GetSingleton()->ParseCommand(L"set-video-mode 800 600 0 24"); });
    // Fetched again rather than kept from before, since the ending or the command may have removed
    // the window. Either no window or a closed one is accepted.
    sf::RenderWindow* window = game->GetRenderWindow();
    EXPECT_TRUE(game->HasEnded());
    EXPECT_TRUE(window == nullptr || !window->isOpen());
    // Once the game has ended, handing over a window directly must have no effect either: the
    // pointer has to stay what it was, null included.
    game->SetRenderWindow(std::make_unique<sf::RenderWindow>(sf::VideoMode(640, 480), "after"));
    EXPECT_EQ(game->GetRenderWindow(), window);
}

TEST_F(CCommandsTest, NoLineOpensAWindowAgainAfterAQuit)
{
    QM_NEEDS_DISPLAY();
    // Here the game has ended before the video mode line is read.
    ExpectNoWindowAfter([&](sf::RenderWindow&) { Run(L"quit"); });
}

TEST_F(CCommandsTest, NoLineOpensAWindowAgainAfterACloseStillWaitingOnIt)
{
    QM_NEEDS_DISPLAY();
    // This only sends the request and handles no events, so the video mode line meets a window
    // whose close has not been noticed yet. A failed ASSERT_TRUE leaves only the lambda, and the
    // checks after it still run.
    ExpectNoWindowAfter([](sf::RenderWindow& window) { ASSERT_TRUE(SendCloseRequest(window)); });
}

TEST_F(CCommandsTest, CaptureScreenIsSilent)
{
    QM_NEEDS_DISPLAY();
    // Looks only at what is printed, not at whether a picture was made.
    EXPECT_EQ(ConsoleLines([&] { Run(L"capture-screen"); }), Lines{});
}

}  // namespace

namespace {

TEST_F(CCommandsTest, ShowCursorTakesTrueOneFalseOrZero)
{
    WorldFixture::QuietPlayer(L"", 0);  // hiding needs a player who does not aim with the mouse
    GUI::CGUIObject* cursor = GUI::CRoot::GetSingleton()->FindObject("cursor");
    // The cursor is shown first, so that a refused line that hid it would be caught in the loop
    // below.
    Run(L"show-cursor 1");
    EXPECT_TRUE(cursor->GetVisible());
    for (const wchar_t* line : {L"show-cursor yes", L"show-cursor"}) {
        EXPECT_EQ(ConsoleLines([&] { Run(line); }), Lines{"usage: show-cursor true(1)/false(0)"}) << line;
        EXPECT_TRUE(cursor->GetVisible()) << line;
    }
    Run(L"show-cursor 0");
    EXPECT_FALSE(cursor->GetVisible());
    Run(L"show-cursor true");
    EXPECT_TRUE(cursor->GetVisible());
    Run(L"show-cursor false");
    EXPECT_FALSE(cursor->GetVisible());
    EXPECT_EQ(ConsoleLines([&] { Run(L"show-gui"); }), Lines{});
    EXPECT_TRUE(GUI::CRoot::Exists());
    // Empties the physical manager, so that the player set up for this test does not stay for the
    // next one.
    Quietly([] { CPhysicalManager::GetSingleton()->Clear(true); });
}

}  // namespace
