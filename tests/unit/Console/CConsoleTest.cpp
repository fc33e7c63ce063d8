// The console's output wrapping, Tab completion and history.
#include "Console/CConsole.h"

#include "../Support/FullDisk.h"
#include "../Support/StderrCapture.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Drives the one console object that all these tests share and reads the results back through its
// getters or from the history file. SetUp empties the screen and the input line but leaves the
// history alone, so entries from an earlier test may still be there. The history tests therefore
// add enough commands to push old ones out, look only at the newest entries, or load a file of
// their own. The derived fixture further down also removes the history file before and after each
// test.
class CConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        console = CConsole::GetSingleton();
        console->CleanScreen();
        console->SetInputLine(L"");
    }
    CConsole* console = nullptr;
};

TEST_F(CConsoleTest, PrintWrapsAtTheWidthAndKeepsEmptyPieces)
{
    // The 150 letters give lines of 70, 70 and 10. The second line break leaves an empty piece
    // before "end", and the closing one leaves another after it, which makes six lines.
    console->Print(std::wstring(150, L'x') + L"\n\nend\n");
    const auto& lines = console->GetOutputLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].size(), 70u);
    EXPECT_EQ(lines[1].size(), 70u);
    EXPECT_EQ(lines[2].size(), 10u);
    EXPECT_EQ(lines[3], L"");
    EXPECT_EQ(lines[4], L"end");
    EXPECT_EQ(lines[5], L"");
    EXPECT_EQ(console->GetWidth(), 70u);
}

TEST_F(CConsoleTest, OutputIsBounded)
{
    // Numbering starts at 0, so 20 lines beyond the limit end with number limit + 19. The newest
    // line has to survive the trimming.
    for (size_t i = 0; i < CConsole::msMaxOutputLines + 20; ++i)
        console->Print(L"line " + std::to_wstring(i));
    EXPECT_EQ(console->GetOutputLines().size(), CConsole::msMaxOutputLines);
    EXPECT_EQ(console->GetOutputLines().back(), L"line " + std::to_wstring(CConsole::msMaxOutputLines + 19));
}

TEST_F(CConsoleTest, DisplayShowsFifteenLinesAndTheInputTail)
{
    console->Print(L"only line");
    console->SetInputLine(std::wstring(100, L'a'));
    std::wstring text = console->BuildDisplayText(0.0f);
    EXPECT_EQ(text.substr(0, 10), L"only line\n");
    // The last bracket marks where the input begins. The 15 line breaks before it show that the
    // output part keeps its height even with one line printed, so the prompt doesn't move.
    size_t prompt = text.rfind(L']');
    ASSERT_NE(prompt, std::wstring::npos);
    EXPECT_EQ(std::count(text.begin(), text.begin() + prompt, L'\n'), 15);
    std::wstring shown = text.substr(prompt + 1);
    // The cursor may or may not be part of the text at a given moment, so it is taken off before
    // comparing. The 68 letters left of the 100, with the bracket and the cursor, come to the
    // width of 70.
    if (!shown.empty() && shown.back() == L'_')
        shown.pop_back();
    EXPECT_EQ(shown, std::wstring(68, L'a'));
}

TEST_F(CConsoleTest, TabCompletesUniqueCommonOrNothing)
{
    // Blank input is emptied and an unknown start stays as typed. A single match is completed with
    // a space after it, also when the word was already whole, and "man ec" completes its second
    // word while keeping the first. "un" fits two commands that share nothing beyond those
    // letters, so the input stays and the choices are printed.
    const struct
    {
        const wchar_t* typed;
        const wchar_t* after;
        bool printsList;
    } cases[] = {
        {L"  ", L"", false},
        {L"zzz", L"zzz", false},
        {L"ech", L"echo ", false},
        {L"man", L"man ", false},
        {L"man ec", L"man echo ", false},
        {L"un", L"un", true},  // unpause, unfreeze
    };
    for (const auto& c : cases) {
        // Any output line counts as a printed list below, so what an earlier row printed has to go
        // first.
        console->CleanScreen();
        console->SetInputLine(c.typed);
        console->ShowAvailableCommands();
        EXPECT_EQ(console->GetInputLine(), c.after) << c.typed;
        EXPECT_EQ(!console->GetOutputLines().empty(), c.printsList) << c.typed;
    }
}

TEST_F(CConsoleTest, HistoryKeepsTenAndWalksBothWays)
{
    for (int i = 0; i < 12; ++i)
        console->AddCommandToHistory(L"cmd" + std::to_wstring(i));
    console->AddCommandToHistory(L"cmd11");  // the same as the newest: not added again
    // Twelve commands with room for ten leave cmd2 to cmd11. Had the repeated cmd11 been added,
    // cmd2 would have dropped out and the front would be cmd3.
    ASSERT_EQ(console->GetHistory().size(), 10u);
    EXPECT_EQ(console->GetHistory().front(), L"cmd2");

    const wchar_t* expected[] = {L"cmd11", L"cmd10", L"cmd9"};
    for (const wchar_t* line : expected) {
        console->PrintBackHistory();
        EXPECT_EQ(console->GetInputLine(), line);
    }
    // Turning round shows cmd9 a second time, and only the next step forward reaches cmd10. The
    // position behaves as if it stood between two entries rather than on the one shown.
    console->PrintForwardHistory();
    EXPECT_EQ(console->GetInputLine(), L"cmd9");
    console->PrintForwardHistory();
    EXPECT_EQ(console->GetInputLine(), L"cmd10");
}

TEST_F(CConsoleTest, HistoryFileKeepsAcceptedLettersAsUtf8)
{
    if (StringUtils::translators.empty())
        StringUtils::InitializeValidChars();  // reading decodes only the accepted letters
    const std::wstring polish = L"echo za\u017c\u00f3\u0142\u0107";
    FileUtils::CreateDir(FileUtils::GetUserDir());
    console->AddCommandToHistory(polish);
    console->SaveHistory();
    const std::string stored = FileUtils::ReadFromFile(console->GetHistoryPath());
    const std::string utf8 = "echo za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\n";
    // Entries of earlier tests may come first in the file, so only its end is compared. The size
    // check keeps the unsigned subtraction below from wrapping around.
    ASSERT_GE(stored.size(), utf8.size());
    EXPECT_EQ(stored.substr(stored.size() - utf8.size()), utf8);
    // Another newest entry is put in memory so that finding the Polish line at the back again
    // proves it came from the file.
    console->AddCommandToHistory(L"something else");
    console->LoadHistory();
    EXPECT_EQ(console->GetHistory().back(), polish);
}

// Hands back the file's bytes undecoded, so the tests compare what is really stored and not what
// the console makes of it.
std::string ReadHistoryFile(CConsole* console)
{
    std::vector<char> bytes;
    FileUtils::ReadRegularFile(console->GetHistoryPath(), 1 << 20, bytes);
    return std::string(bytes.begin(), bytes.end());
}

class CConsoleHistoryFileTest : public CConsoleTest
{
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, because it sets the console pointer used below.
        CConsoleTest::SetUp();
        if (StringUtils::translators.empty())
            StringUtils::InitializeValidChars();
        FileUtils::CreateDir(FileUtils::GetUserDir());
        std::filesystem::remove(console->GetHistoryPath());
    }
    void TearDown() override
    {
        // The error code overload doesn't throw, so cleaning up can't fail a test, whether or not
        // the files exist. The ".tmp" name is removed too, in case a save that failed left it
        // behind.
        std::error_code ignored;
        std::filesystem::remove(console->GetHistoryPath(), ignored);
        std::filesystem::remove(console->GetHistoryPath() + ".tmp", ignored);
    }
};

// Bytes outside the cheat sheet, cheat-sheet letters, a CR and a line far
// longer than any read buffer all come back exactly as they were stored.
TEST_F(CConsoleHistoryFileTest, LinesComeBackByteForByte)
{
    // Ten lines fill the history exactly, so loading drops none. One of them ends in a lone \xC5,
    // the first half of a two-byte letter with nothing after it.
    const std::vector<std::string> lines = {
        "echo \xE2\x82\xACuro", "echo za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "echo " + std::string(5000, 'w') + "!",
        "echo \xFF\x80 raw", "echo cr\r", "echo \xC5", "l7", "l8", "l9", "l10"};
    std::string file;
    for (const std::string& line : lines)
        file += line + "\n";
    FileUtils::WriteToFile(console->GetHistoryPath(), file);
    Quietly([&] { console->LoadHistory(); });
    ASSERT_EQ(console->GetHistory().size(), 10u);
    // A byte that isn't decoded becomes a wide character by sign extension: 0xE2 is -30 as a
    // signed char, and so 0xFFFFFFE2 in a 32-bit wchar_t. Saving can turn this back into the
    // single byte, and it can't be confused with the real character U+00E2.
    EXPECT_EQ(console->GetHistory().front(), L"echo \xFFFFFFE2\xFFFFFF82\xFFFFFFACuro");
    EXPECT_EQ(*std::next(console->GetHistory().begin(), 2), L"echo " + std::wstring(5000, L'w') + L"!");

    console->AddCommandToHistory(L"typed \u20AC");
    console->SaveHistory();
    // The added command is the eleventh, so the first line drops out; the + 1 skips its line break
    // as well. The typed euro sign is a real character and is stored as its three UTF-8 bytes,
    // while the loaded lines keep their raw ones.
    EXPECT_EQ(ReadHistoryFile(console), file.substr(lines[0].size() + 1) + "typed \xE2\x82\xAC\n");
}

TEST_F(CConsoleHistoryFileTest, WrittenOnlyWhenTheHistoryChanged)
{
    const std::string file = "echo kept\n\n\nanother\n";
    FileUtils::WriteToFile(console->GetHistoryPath(), file);
    // The time is set back an hour so that a rewrite would show as a clearly newer time, even
    // where file times are coarse.
    const auto old = std::filesystem::last_write_time(console->GetHistoryPath()) - std::chrono::hours(1);
    std::filesystem::last_write_time(console->GetHistoryPath(), old);
    console->LoadHistory();
    console->AddCommandToHistory(L"another");  // the newest entry again: no change
    console->SaveHistory();
    EXPECT_EQ(ReadHistoryFile(console), file);
    EXPECT_EQ(std::filesystem::last_write_time(console->GetHistoryPath()), old);
}

// A full disk while writing keeps the old file whole and says so.
TEST_F(CConsoleHistoryFileTest, FailedWriteKeepsTheOldFile)
{
    if (!FileUtils::FileExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    FileUtils::WriteToFile(console->GetHistoryPath(), "echo old\n");
    console->AddCommandToHistory(L"echo new");
    std::string log;
    FailsOnAFullDisk(
        [&] {
            // SaveHistory gives no result to pass on, so the lambda reports the failure itself.
            // The proof lies in the log and in the untouched file.
            console->SaveHistory();
            return false;
        },
        &log);
    EXPECT_NE(log.find("Console: unable to save m_LastCommands to file `" + console->GetHistoryPath() + "'"),
              std::string::npos)
        << log;
    EXPECT_EQ(ReadHistoryFile(console), "echo old\n");
}

TEST_F(CConsoleHistoryFileTest, SpecialFilesAreNotRead)
{
    const std::string path = console->GetHistoryPath();
    // Opening a pipe that nobody writes to would block, and /dev/zero never ends, so a load that
    // didn't check the file type first would hang here. The link below also shows that the
    // target's type counts, not the link's. SetUp removed the path, without which mkfifo would
    // fail.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    StderrCapture captured;
    console->LoadHistory();
    // The pipe has to go first, since a link can't be created over an existing name.
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/zero", path);
    console->LoadHistory();
    const std::string log = captured.Take();
    const std::string line = "CConsole: unable to load m_LastCommands from file `" + path + "'\n";
    EXPECT_EQ(log, line + "CConsole: cannot open file " + path + " (not a regular file)\n" + line + "CConsole: cannot open file " +
                       path + " (not a regular file)\n");
}

}  // namespace

// A 5 MB text (a locale text, say) is cut in one pass, not copied once per line.
TEST_F(CConsoleTest, AHugeTextIsWrappedInLinearTime)
{
    const size_t size = 5u << 20;
    Quietly([&] { console->Print(std::wstring(size, L'y') + L"z"); });
    const auto& lines = console->GetOutputLines();
    ASSERT_EQ(lines.size(), CConsole::msMaxOutputLines);
    // 5 << 20 is 5242880, and with the "z" the text has 5242881 characters. That is 74898 full
    // lines and 21 characters over: 20 times "y" and the "z".
    EXPECT_EQ(lines.back(), std::wstring((size + 1) % 70 - 1, L'y') + L"z");
    EXPECT_EQ(lines.front().size(), 70u);
}
