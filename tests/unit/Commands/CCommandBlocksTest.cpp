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

TEST_F(CCommandsTest, DelayOfZeroDoesNotWait)
{
    for (const wchar_t* line : {L"[", L"delay 0", L"test-record a", L"delay 0.0", L"test-record b", L"]"})
        Run(line);
    Step();
    EXPECT_EQ(RecordedCalls(), (Calls{L"a", L"b"}));
}

// Values that are not a finite number of seconds, 0 or more, are refused:
// an infinite one would wait for ever, a NaN or negative one would cancel the
// delay that follows it.
TEST_F(CCommandsTest, BadDelayLinesPrintUsageAndTheBlockGoesOn)
{
    const std::string parse = "usage: delay time; unable to parse time value";
    struct
    {
        const wchar_t* delayLine;
        std::string message;
    } cases[] = {
        {L"delay soon", parse}, {L"delay 1 2", "usage: delay time; usable only from a block"},
        {L"delay inf", parse},  {L"delay 1e39", parse},
        {L"delay nan", parse},  {L"delay -10", parse},
        {L"delay -inf", parse}, {L"delay -0.5", parse},
    };
    for (const auto& c : cases) {
        RecordedCalls().clear();
        for (const wchar_t* line : {L"[", c.delayLine, L"test-record next", L"delay 1", L"test-record later", L"]"})
            Run(line);
        EXPECT_EQ(ConsoleLines([&] { Step(); }), std::vector<std::string>{c.message}) << c.message;
        EXPECT_EQ(RecordedCalls(), Calls{L"next"});
        Step(40);
        EXPECT_EQ(RecordedCalls(), Calls{L"next"}) << "the later delay must still wait";
        Step();
        EXPECT_EQ(RecordedCalls(), (Calls{L"next", L"later"}));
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

TEST_F(CCommandsTest, BlockClosedByARunningBlockStartsAtTheNextStep)
{
    ScratchDir dir;
    const std::string inner = dir.Write("inner", "[\ntest-record inner\n]\n");
    Run(L"[");
    Run(L"exec " + std::wstring(inner.begin(), inner.end()));
    Run(L"test-record outer");
    Run(L"]");
    Step();
    EXPECT_EQ(RecordedCalls(), Calls{L"outer"});
    Step();
    EXPECT_EQ(RecordedCalls(), (Calls{L"outer", L"inner"}));
}

// A block whose script appends the same block again runs once a step instead
// of holding one step for ever.
TEST_F(CCommandsTest, BlockThatAppendsItselfRunsOnceAStep)
{
    ScratchDir dir;
    const std::string self = dir / "self";
    const std::wstring exec = L"exec " + std::wstring(self.begin(), self.end());
    dir.Write("self", "[\ntest-record again\n" + std::string(exec.begin(), exec.end()) + "\n]\n");
    Run(exec);
    for (int step = 1; step <= 3; ++step) {
        Step();
        EXPECT_EQ(RecordedCalls().size(), static_cast<size_t>(step));
        EXPECT_EQ(mCommands->GetRunningBlockCount(), 1u);
    }
    std::filesystem::remove(self);  // ends the chain: the next exec finds no script
    ConsoleLines([&] { Step(2); });
    EXPECT_EQ(mCommands->GetRunningBlockCount(), 0u);
}

// A block that runs its own script twice would double the blocks every step
// and the game would never answer again: past the limit they are refused, said
// once, and the rest go on.
TEST_F(CCommandsTest, BlocksThatMultiplyStopAtTheLimitWithOneLine)
{
    ScratchDir dir;
    const std::string twice = dir / "twice";
    const std::string exec = "exec " + twice;
    dir.Write("twice", "[\n" + exec + "\n" + exec + "\n]\n");
    std::vector<std::string> lines = ConsoleLines([&] {
        Run(std::wstring(exec.begin(), exec.end()));
        Step(10);
    });
    EXPECT_LE(mCommands->GetRunningBlockCount(), CCommands::MAX_RUNNING_BLOCKS);
    EXPECT_GE(mCommands->GetRunningBlockCount(), CCommands::MAX_RUNNING_BLOCKS / 2);
    EXPECT_EQ(lines, std::vector<std::string>{"ERROR: 256 blocks run already; more are refused"});

    // Once the chain ends, blocks run again.
    std::filesystem::remove(twice);
    lines = ConsoleLines([&] { Step(2); });
    EXPECT_EQ(mCommands->GetRunningBlockCount(), 0u);
    Run(L"[");
    Run(L"test-record after");
    Run(L"]");
    Step();
    EXPECT_EQ(RecordedCalls(), Calls{L"after"});
}

// A save's blocks waiting for long take their own places, not the player's.
TEST_F(CCommandsTest, ARestrictedFilesBlocksLeaveThePlayersPlaces)
{
    const std::vector<std::string> lines = ConsoleLines([&] {
        CCommands::CRestrictedScope restricted;
        for (int i = 0; i < 300; ++i)
            for (const wchar_t* line : {L"[", L"delay 600", L"test-record late", L"]"})
                Run(line);
    });
    EXPECT_EQ(lines, std::vector<std::string>{"ERROR: 256 blocks of restricted files run already; more are refused"});
    for (const wchar_t* line : {L"[", L"test-record mine", L"]"})
        Run(line);
    Step();
    EXPECT_EQ(RecordedCalls(), Calls{L"mine"});
    EXPECT_EQ(mCommands->GetRunningBlockCount(), CCommands::MAX_RUNNING_BLOCKS);
}

// A line that ends every block stops its own block as well; the blocks made
// after the ending start at the next step.
// A script that starts a new game from a block goes on with its next lines;
// only the blocks left waiting end.
TEST_F(CCommandsTest, ALineThatEndsEveryBlockLetsItsOwnBlockGoOn)
{
    mCommands->RegisterCommand(L"test-end-blocks", nullptr, [](size_t, const std::vector<std::wstring>&) {
        CCommands* commands = CCommands::GetSingleton();
        commands->EndRunningBlocks();
        for (const wchar_t* line : {L"[", L"test-record fresh", L"]"})
            commands->ParseCommand(line);
    });
    for (const wchar_t* line : {L"[", L"delay 1", L"test-record late", L"]", L"[", L"test-record first",
                                L"test-end-blocks", L"test-record after", L"delay 1", L"test-record later", L"]",
                                L"[", L"test-record other", L"]"})
        Run(line);
    Step();
    EXPECT_EQ(RecordedCalls(), (Calls{L"first", L"after"}));
    Step(60);
    EXPECT_EQ(RecordedCalls(), (Calls{L"first", L"after", L"fresh", L"later"}));
    EXPECT_EQ(mCommands->GetRunningBlockCount(), 0u);
}

}  // namespace
