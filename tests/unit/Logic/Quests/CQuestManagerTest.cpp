// Quest flags: exact names, ordered by character, and the two console
// commands that define and remove them.
#include "Logic/Quests/CQuestManager.h"

#include "../../Commands/CommandTestSupport.h"
#include "Commands/LogicCommands.h"

#include <gtest/gtest.h>

namespace {

using Quests::CQuestManager;

class CQuestFlagsTest : public ::testing::Test
{
public:
    CQuestFlagsTest() { Reset(); }
    ~CQuestFlagsTest() override { Reset(); }

    // The manager lives for the whole run: every test starts and ends without flags.
    static void Reset()
    {
        // Works on a copy of the flags, since UndefFlag removes entries from the manager's own map
        // and would disturb a loop running over it.
        const CQuestManager::Flags flags = Manager()->GetFlags();
        for (const auto& flag : flags)
            Manager()->UndefFlag(flag.first);
    }
    static CQuestManager* Manager() { return CQuestManager::GetSingleton(); }
};

}  // namespace

TEST_F(CQuestFlagsTest, AFlagIsDefinedByItsExactName)
{
    Manager()->DefineFlag(L"door-open");
    EXPECT_TRUE(Manager()->FlagDefined(L"door-open"));
    EXPECT_FALSE(Manager()->FlagDefined(L"Door-open"));
    EXPECT_FALSE(Manager()->FlagDefined(L"door"));
    Manager()->UndefFlag(L"door-open");
    EXPECT_FALSE(Manager()->FlagDefined(L"door-open"));
    EXPECT_TRUE(Manager()->GetFlags().empty());
}

TEST_F(CQuestFlagsTest, DefiningTwiceKeepsOneEntryAndUndefiningAnUnknownFlagDoesNothing)
{
    Manager()->DefineFlag(L"x");
    Manager()->DefineFlag(L"x");
    Manager()->UndefFlag(L"never");
    // One entry proves two things: the second definition of "x" added nothing, and undefining
    // "never" neither created a flag nor removed one.
    ASSERT_EQ(Manager()->GetFlags().size(), 1u);
    EXPECT_TRUE(Manager()->GetFlags().at(L"x"));
}

TEST_F(CQuestFlagsTest, FlagsAreOrderedByCharacterCodeAndTheEmptyNameIsAName)
{
    for (const wchar_t* name : {L"b", L"B", L"\u017c", L"a b", L""})
        Manager()->DefineFlag(name);
    std::vector<std::wstring> order;
    for (const auto& flag : Manager()->GetFlags())
        order.push_back(flag.first);
    EXPECT_EQ(order, (std::vector<std::wstring>{L"", L"B", L"a b", L"b", L"\u017c"}));
    EXPECT_TRUE(Manager()->FlagDefined(L""));
}

namespace {

// The console rows of the logic table, typed as a script line would give them.
class CQuestFlagCommandsTest : public CCommandsTest
{
protected:
    void SetUp() override
    {
        CCommandsTest::SetUp();
        // The rows under test come from the LogicCommands table, so it is registered before any
        // line is run.
        mCommands->RegisterCommands(LogicCommands);
        // This fixture derives from the command fixture and not from CQuestFlagsTest, so it has to
        // clear the shared flags itself, here and in TearDown.
        CQuestFlagsTest::Reset();
    }
    void TearDown() override { CQuestFlagsTest::Reset(); }
    static CQuestManager* Manager() { return CQuestManager::GetSingleton(); }
};

}  // namespace

TEST_F(CQuestFlagCommandsTest, DefineAndUndefTakeTheFlagInFullAndSayNothing)
{
    const auto lines = ConsoleLines([this] {
        // The quotes keep the two words together as one argument, and the flag is stored without
        // them.
        Run(L"define-quest-flag \"Old Bridge\"");
        Run(L"define-quest-flag gone");
        Run(L"undef-quest-flag gone");
        Run(L"undef-quest-flag never-set");
    });
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(Manager()->FlagDefined(L"Old Bridge"));
    EXPECT_FALSE(Manager()->FlagDefined(L"gone"));
    // Only "Old Bridge" is left: "gone" was defined and removed again, and "never-set" was never
    // there.
    EXPECT_EQ(Manager()->GetFlags().size(), 1u);
}

TEST_F(CQuestFlagCommandsTest, WithoutAFlagTheyPrintTheirUsage)
{
    // Each command without its argument prints one usage line and leaves the flags as they were.
    const auto lines = ConsoleLines([this] {
        Run(L"define-quest-flag");
        Run(L"undef-quest-flag");
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"usage: define-quest-flag flag", "usage: undef-quest-flag flag"}));
    EXPECT_TRUE(Manager()->GetFlags().empty());
}
