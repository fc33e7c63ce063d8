// Splitting, dispatch, comments, variables and help of the interpreter.
#include "CommandTestSupport.h"

#include "Console/CConsole.h"
#include "GUI/Localization/CLocalizator.h"
#include "Utils/StringUtils.h"

namespace {

// Only spaces separate words; a tab stays inside its word. A quote opens a quoted word only at the
// word's start, so ab"c keeps its quote as a plain character, and a closing quote ends the word
// even with no space after it: "a b"c gives two words. An unclosed quote takes the rest of the
// line with its double spaces, and an empty pair gives an empty word.
TEST(CCommandsSplitTest, SplitsAtBlanksAndQuotes)
{
    struct
    {
        const wchar_t* line;
        std::vector<std::wstring> words;
    } cases[] = {
        {L"spawn-physical   enemy  5     6", {L"spawn-physical", L"enemy", L"5", L"6"}},
        {L"echo \"hello world\"", {L"echo", L"hello world"}},
        {L"\"a b\"c", {L"a b", L"c"}},
        {L"ab\"c d", {L"ab\"c", L"d"}},
        {L"echo \"rest of  the line", {L"echo", L"rest of  the line"}},
        {L"a\tb c", {L"a\tb", L"c"}},
        {L"\"\" x \"\"", {L"", L"x", L""}},
        {L"   ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCommands::SplitWords(c.line), c.words) << StringUtils::ConvertToString(c.line);
}

// Splitting keeps tabs and line ends as characters, so without the trim the tab would be read as
// the command's name. The double space between the arguments is gone because they arrive as
// separate words.
TEST_F(CCommandsTest, TrimsTheLineBeforeRunningIt)
{
    Run(L" \t test-record a  b \r\n");
    EXPECT_EQ(RecordedCalls(), std::vector<std::wstring>{L"a b"});
}

TEST_F(CCommandsTest, ReportsUnknownCommandsAndIgnoresComments)
{
    // Names are matched with their case. A quoted empty word is still a name, so it is reported,
    // while a blank line has no words and prints nothing.
    struct
    {
        const wchar_t* line;
        std::vector<std::string> printed;
    } cases[] = {
        {L"no-such-command x", {"Unrecognized command: no-such-command"}},
        {L"TEST-RECORD x", {"Unrecognized command: TEST-RECORD"}},
        {L"\"\" x", {"Unrecognized command: "}},
        {L"#comment", {}},
        {L"# test-record x", {}},
        {L"    ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConsoleLines([&] { Run(c.line); }), c.printed) << StringUtils::ConvertToString(c.line);
    EXPECT_TRUE(RecordedCalls().empty());
}

TEST_F(CCommandsTest, HelpWordShowsTheHelpTextInsteadOfRunning)
{
    const std::string help =
        StringUtils::ConvertToString(CLocalizator::GetSingleton()->Localize("$MAN_TEST_RECORD"));
    // The help word counts as the first argument, whatever follows it, or the command can be named
    // after help or man. The empty record below proves that none of the four forms ran it.
    for (const wchar_t* line : {L"test-record ?", L"test-record --help x", L"help test-record", L"man test-record"})
        EXPECT_EQ(ConsoleLines([&] { Run(line); }), std::vector<std::string>{help}) << StringUtils::ConvertToString(line);
    EXPECT_TRUE(RecordedCalls().empty());
}

TEST_F(CCommandsTest, HelpWithoutATextSaysSo)
{
    // A plain (non-"$") help key is shown unchanged, so "???" reads as no text.
    mCommands->RegisterCommand(L"test-no-help", "???", [](size_t, const std::vector<std::wstring>&) {});
    EXPECT_EQ(ConsoleLines([&] { Run(L"test-no-help ?"); }),
              std::vector<std::string>{"This command has no mercy nor help page."});
}

TEST_F(CCommandsTest, HelpOfAnUnknownNameIsUnrecognized)
{
    EXPECT_EQ(ConsoleLines([&] { Run(L"help no-such-command"); }),
              std::vector<std::string>{"Unrecognized command: no-such-command"});
}

TEST_F(CCommandsTest, HelpListsEveryCommandInOrderWithinTheConsoleWidth)
{
    std::vector<std::string> lines = ConsoleLines([&] { Run(L"help"); });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Printing commands:");

    // Joining the lines after the heading must give each registered name plus one space, in table
    // order. This catches a missing, repeated or misplaced name wherever the lines happen to
    // break.
    std::string listed, expected;
    const size_t width = CConsole::GetSingleton()->GetWidth();
    for (size_t i = 1; i < lines.size(); ++i) {
        // True when the first space is also the last character, which means the line holds a
        // single name. Such a line may exceed the width, since a name is not split.
        const bool oneName = lines[i].find(' ') == lines[i].size() - 1;
        EXPECT_TRUE(lines[i].size() <= width || oneName) << lines[i];
        listed += lines[i];
    }
    for (const CCommands::SCommandPair& command : mCommands->GetCommands())
        expected += StringUtils::ConvertToString(command.mName) + " ";
    EXPECT_EQ(listed, expected);
}

TEST_F(CCommandsTest, DelayOutsideABlockPrintsItsUsage)
{
    for (const wchar_t* line : {L"delay 1", L"delay"})
        EXPECT_EQ(ConsoleLines([&] { Run(line); }),
                  std::vector<std::string>{"usage: delay time; usable only from a block"});
}

TEST_F(CCommandsTest, VariablesReplaceWholeWordsOnly)
{
    // The first word is replaced before the command is looked up, so $CMD becomes test-record and
    // runs. $THIS alone becomes player0, but $THIS, with its comma and x$THIS are other words and
    // stay as typed.
    mCommands->ParseCommand(L"$CMD $THIS $THIS, x$THIS", {{L"$THIS", L"player0"}, {L"$CMD", L"test-record"}});
    EXPECT_EQ(RecordedCalls(), std::vector<std::wstring>{L"player0 $THIS, x$THIS"});
}

}  // namespace
