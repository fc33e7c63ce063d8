// Blocks between "[" and "]" and their delays, over simulated logic steps.
#include "CommandTestSupport.h"

namespace {

typedef std::vector<std::wstring> Calls;

TEST_F(CCommandsTest, BlockRunsAtTheNextStepWithInnerBlocksFlattened)
{
    for (const wchar_t* line : {L"[", L"test-record 1", L"[", L"test-record 2", L"]", L"test-record 3", L"]"})
        Run(line);
    EXPECT_TRUE(RecordedCalls().empty());
    EXPECT_FALSE(mCommands->IsRecordingBlock());
    Step();
    EXPECT_EQ(RecordedCalls(), (Calls{L"1", L"2", L"3"}));
    EXPECT_EQ(mCommands->GetRunningBlockCount(), 0u);
}

TEST_F(CCommandsTest, UnclosedBlockRecordsEveryLaterLine)
{
    Run(L"[");
    Run(L"test-record typed");
    Step(3);
    EXPECT_TRUE(RecordedCalls().empty());
    EXPECT_TRUE(mCommands->IsRecordingBlock());
}

TEST_F(CCommandsTest, BlankLineInABlockRunsNothing)
{
    Run(L"[");
    Run(L"   ");
    Run(L"]");
    EXPECT_TRUE(ConsoleLines([&] { Step(); }).empty());
}

TEST_F(CCommandsTest, DelayOfOneSecondWaitsFortyOneSteps)
{
    for (const wchar_t* line : {L"[", L"delay 1", L"test-record done", L"]"})
        Run(line);
    Step();  // runs the delay line
    Step(40);
    EXPECT_TRUE(RecordedCalls().empty());
    Step();
    EXPECT_EQ(RecordedCalls(), Calls{L"done"});
}

TEST_F(CCommandsTest, DelayOfZeroOrLessDoesNotWait)
{
    for (const wchar_t* line : {L"[", L"delay 0", L"test-record a", L"delay -1", L"test-record b", L"]"})
        Run(line);
    Step();
    EXPECT_EQ(RecordedCalls(), (Calls{L"a", L"b"}));
}

TEST_F(CCommandsTest, BadDelayLinesPrintUsageAndTheBlockGoesOn)
{
    struct
    {
        const wchar_t* delayLine;
        const char* message;
    } cases[] = {
        {L"delay soon", "usage: delay time; unable to parse time value"},
        {L"delay 1 2", "usage: delay time; usable only from a block"},
    };
    for (const auto& c : cases) {
        RecordedCalls().clear();
        for (const wchar_t* line : {L"[", c.delayLine, L"test-record next", L"]"})
            Run(line);
        EXPECT_EQ(ConsoleLines([&] { Step(); }), std::vector<std::string>{c.message});
        EXPECT_EQ(RecordedCalls(), Calls{L"next"});
    }
}

TEST_F(CCommandsTest, UnmatchedCloseIsReportedAndChangesNothing)
{
    EXPECT_EQ(ConsoleLines([&] { Run(L"]"); }), std::vector<std::string>{"ERROR: found unmatched ']'"});
    for (const wchar_t* line : {L"[", L"test-record x", L"]"})
        Run(line);
    Step();
    EXPECT_EQ(RecordedCalls(), Calls{L"x"});
}

TEST_F(CCommandsTest, BlockKeepsTheVariablesOfItsClosingLine)
{
    Run(L"[");
    Run(L"test-record $V");
    mCommands->ParseCommand(L"]", {{L"$V", L"value"}});
    Step();
    EXPECT_EQ(RecordedCalls(), Calls{L"value"});
}

TEST_F(CCommandsTest, BlocksWaitIndependently)
{
    for (const wchar_t* line : {L"[", L"delay 1", L"test-record slow", L"]", L"[", L"test-record fast", L"]"})
        Run(line);
    Step();
    EXPECT_EQ(RecordedCalls(), Calls{L"fast"});
    EXPECT_EQ(mCommands->GetRunningBlockCount(), 1u);
}

TEST_F(CCommandsTest, BlockClosedByARunningBlockStartsInTheSameStep)
{
    ScratchDir dir;
    const std::string inner = dir.Write("inner", "[\ntest-record inner\n]\n");
    Run(L"[");
    Run(L"exec " + std::wstring(inner.begin(), inner.end()));
    Run(L"test-record outer");
    Run(L"]");
    Step();
    EXPECT_EQ(RecordedCalls(), (Calls{L"outer", L"inner"}));
}

}  // namespace
