// Quests read from their files and moved by events: counted requirements,
// the order children are checked in, several nodes on one event, flags seen
// at the next event, global nodes that run once each time they become met,
// loops of nodes that always pass, and the progress a save game keeps.
#include "QuestTestSupport.h"

#include "../../Support/StderrCapture.h"
#include "GUI/CNotepad.h"
#include "Utils/StringUtils.h"
#include "../../Support/StderrCapture.h"

#include <gtest/gtest.h>

using namespace Quests;

namespace {

// Returns a copy, so clearing the record has to go through RecordedCalls() itself.
std::vector<std::wstring> Calls()
{
    return RecordedCalls();
}

}  // namespace

TEST_F(QuestTest, ThreeDeathsOfAGenreRunTheActionOnceOnTheThird)
{
    CQuest* quest = Load("<startNode>1</startNode>" + Node(1, Req("PhysicalDeathByGenre", "skeleton", "3") +
                                                              Record("hello")));
    KillByGenre(L"skeleton");
    // An identifier event does not count toward a genre requirement, even with the same word. The
    // count left goes 3, 2, 2, 1 over these three calls, so the node is still not entered.
    KillById(L"skeleton");
    KillByGenre(L"skeleton");
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(quest->GetCurrentNumber(), -1);
    KillByGenre(L"skeleton");
    // The quest already stands at node 1, which has no children, so a fourth genre death has
    // nothing left to run.
    KillByGenre(L"skeleton");
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"hello"}));
    EXPECT_EQ(quest->GetCurrentNumber(), 1);
}

TEST_F(QuestTest, TheFirstPassingChildWinsAndLaterChildrenDoNotCount)
{
    CQuest* quest = Load("<startNode>1</startNode>" + Node(1, Child(2) + Child(3)) +
                         Node(2, Req("PhysicalDeathById", "boss") + Record("two")) +
                         Node(3, Req("PhysicalDeathById", "boss") + Record("three")));
    // Node 1 has no requirements, so whichever event comes first enters it. The word "start"
    // matches neither child, and the quest waits there.
    KillById(L"start");
    KillById(L"boss");
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"two"}));
    EXPECT_EQ(quest->GetCurrentNumber(), 2);
    // Both children wait for the same death, yet node 3 still wants its one: the search stopped at
    // node 2 and never showed node 3 the event. A requirement written without a count wants 1.
    EXPECT_EQ(quest->GetNodes()[3].mRequirements[0].GetCount(), 1u);
}

TEST_F(QuestTest, OneEventCarriesTheQuestAcrossEveryNodeItMeets)
{
    CQuest* quest = Load("<startNode>1</startNode>" + Node(1, Child(2)) +
                         Node(2, Req("PhysicalDeathById", "boss") + Record("two") + Child(3)) +
                         Node(3, Record("three") + Child(4)) + Node(4, Req("PhysicalDeathById", "other")));
    // Nodes 1 and 3 ask for nothing and node 2 asks for this very death, so a single event walks
    // 1, 2, 3 and stops before node 4, which wants "other". Node 1 has no action, hence only two
    // words.
    KillById(L"boss");
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"two", L"three"}));
    EXPECT_EQ(quest->GetCurrentNumber(), 3);
}

TEST_F(QuestTest, AFlagIsSeenAtTheNextEventAndOnlyThen)
{
    CQuest* quest = Load("<startNode>1</startNode>" + Node(1, Req("FlagDefined", "f") + Record("flag")));
    // Defining the flag does not move the quest by itself. Its number stays -1, meaning no node
    // has been entered yet, until some event makes it look at its requirements again.
    CQuestManager::GetSingleton()->DefineFlag(L"f");
    EXPECT_EQ(quest->GetCurrentNumber(), -1);
    KillById(L"anything");
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"flag"}));
}

TEST_F(QuestTest, AGlobalNodeRunsWhenItBecomesMetNotOnEveryLaterEvent)
{
    Load("<globalNode>5</globalNode>" + Node(5, Req("StatementDisplay", "intro") + Req("FlagDefined", "f") +
                                                    Record("global")));
    CQuestManager* manager = CQuestManager::GetSingleton();
    manager->DefineFlag(L"f");
    // The statement is counted down once and stays met from then on, while the flag is looked up
    // afresh at each event. That is why undefining the flag alone is enough to make the node unmet
    // later.
    CStatementDisplay intro(L"intro");
    manager->HandleEvent(&intro);
    KillById(L"a");
    KillById(L"b");
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"global"}));
    // Unmet while the flag is gone, met again when it is back.
    manager->UndefFlag(L"f");
    // An event has to pass while the flag is missing, because flags are only looked at during
    // events. Without it the node would go on counting as met and the second run would not come.
    KillById(L"c");
    manager->DefineFlag(L"f");
    KillById(L"d");
    KillById(L"e");
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"global", L"global"}));
}

TEST_F(QuestTest, UnknownTypesAreAlwaysMetAndACountOfZeroFromTheStart)
{
    // Type names are case-sensitive: "flagdefined" is an unknown type and so holds nothing back. A
    // count of 0 is met without its event, and a death requirement with no identifier is not met
    // by the death of "x".
    const struct
    {
        std::string req;
        bool passes;
    } cases[] = {
        {Req("flagdefined", "f"), true},
        {Req("DifficultySet", "7.5", "0"), true},
        {Req("DifficultySet", "7.5", "1"), false},
        {Req("PhysicalDeathById", "boss", "0"), true},
        {Req("PhysicalDeathById"), false},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Whatever loading prints about these odd requirements is captured and dropped; only
        // whether the node is entered matters.
        StderrCapture capture;
        // Each turn adds another quest to the same manager, so earlier quests receive the event
        // too. Only the newest one is checked.
        CQuest* quest = Load("<startNode>1</startNode>" + Node(1, c.req), "q" + std::to_string(i++) + ".xml");
        capture.Take();
        KillById(L"x");
        EXPECT_EQ(quest->GetCurrentNumber(), c.passes ? 1 : -1) << c.req;
    }
}

TEST_F(QuestTest, ANodeNumberDefinedTwiceKeepsTheLaterNode)
{
    // The second node replaces the first whole; their actions are not merged, or both words would
    // be recorded.
    Load("<startNode>1</startNode>" + Node(1, Record("first")) + Node(1, Record("second")));
    KillById(L"x");
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"second"}));
}

TEST_F(QuestTest, AFileOfAnotherTypeOrNoFileGivesAQuestThatIgnoresEvents)
{
    Quests::CQuestManager* manager = CQuestManager::GetSingleton();
    // A file of the wrong type still adds a quest to the manager, one without nodes. The missing
    // file below does the same, so the list holds two.
    manager->LoadQuest(mDir.Write("dialog.xml", QuestFile("<startNode>1</startNode>" + Node(1, Record("no")),
                                                          "dialog")));
    const std::string missing = mDir / "missing.xml";
    const auto lines = ConsoleLines([&] { manager->LoadQuest(missing); });
    ASSERT_EQ(manager->GetQuests().size(), 2u);
    EXPECT_EQ(lines, std::vector<std::string>{"ERROR while reading file " + missing + ": cannot open file " + missing});
    KillById(L"x");
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(manager->GetQuests()[0]->GetNodes().empty());
}

TEST_F(QuestTest, ALoopOfNodesThatAlwaysPassIsReportedAndStopsTheQuest)
{
    CQuest* quest = Load("<startNode>1</startNode>" + Node(1, Record("one") + Child(2)) +
                         Node(2, Record("two") + Child(1)));
    // Neither node has a requirement, so this one event would circle between 1 and 2 forever
    // without a limit on moves.
    const auto lines = ConsoleLines([] { KillById(L"x"); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(quest->GetPath()), std::string::npos);
    EXPECT_NE(lines[0].find("loop"), std::string::npos);
    EXPECT_TRUE(quest->IsStopped());
    // Each move enters one node and each node records one word, so the number of words equals the
    // number of moves made before the quest was stopped.
    EXPECT_EQ(Calls().size(), CQuest::MAX_MOVES_PER_UPDATE);
    KillById(L"y");
    EXPECT_EQ(Calls().size(), CQuest::MAX_MOVES_PER_UPDATE);
}

TEST_F(QuestTest, ChildNumbersPastTheLastNodeAreReportedAndNeverPass)
{
    // Asked for first, so that if this call creates the manager, nothing printed by that lands
    // among the lines captured below.
    CQuestManager::GetSingleton();
    CQuest* quest = nullptr;
    std::vector<std::string> reports;
    // Loading may print other lines as well; only those that begin with "Quest " are reports about
    // the quest's own numbers.
    for (const std::string& line : ConsoleLines([&] { quest = Load("<startNode>4</startNode>" + Node(1, "")); }))
        if (line.compare(0, 6, "Quest ") == 0)
            reports.push_back(line);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("names node 4"), std::string::npos);
    KillById(L"x");
    EXPECT_EQ(quest->GetCurrentNumber(), -1);
}

TEST_F(QuestTest, NodeNumbersPastTheLastAreLeftOutWithALineNamingTheFile)
{
    CQuestManager::GetSingleton();
    for (const char* number : {"4294967295", "-1", "100000000", "99999999999"}) {
        SCOPED_TRACE(number);
        CQuest* quest = nullptr;
        // The far node is written by hand because Node() takes an unsigned int and could not spell
        // "-1" or 99999999999.
        const std::string body = "<startNode>1</startNode>" + Node(1, Record("one")) +
                                 "<node><id>" + number + "</id>" + Record("far") + "</node>";
        const std::string err = StderrOf([&] { quest = Load(body); });
        EXPECT_NE(err.find("quest.xml: node " + std::string(number) + " is past the last node number"),
                  std::string::npos)
            << err;
        // The table runs from slot 0 to the highest number kept, so node 1 alone gives two slots.
        // A far number let through would have made it huge.
        EXPECT_EQ(quest->GetNodes().size(), 2u);
    }
    // The last number allowed still loads.
    CQuest* quest = Load(Node(CQuest::MAX_NODE_NUMBER, Record("last")));
    EXPECT_EQ(quest->GetNodes().size(), CQuest::MAX_NODE_NUMBER + 1u);
}

namespace {

// Shared by the save, misfit and reset tests. Node 1 counts four slime deaths and leaves a note,
// node 2 waits for the boss, and node 3 is global and hangs on flag "g". Freshly loaded, its
// counts read 4,1,0.
const std::string kSavedQuest =
    "<startNode>1</startNode><globalNode>3</globalNode>" +
    Node(1, Req("PhysicalDeathByGenre", "slime", "4") + Record("one") +
                "<note><page>Page</page><content>first</content></note>" + Child(2)) +
    Node(2, Req("PhysicalDeathById", "boss") + Record("two")) + Node(3, Req("FlagDefined", "g") + Record("three"));

}  // namespace

TEST_F(QuestTest, TheSavedProgressComesBackWithTheNotesOfTheNodesRun)
{
    // Both quests live in the same manager and receive the same events, so the second has to be
    // reset before its state is restored.
    CQuest* played = Load(kSavedQuest, "played.xml");
    CQuest* restored = Load(kSavedQuest, "restored.xml");
    for (int i = 0; i < 4; ++i)
        KillByGenre(L"slime");
    CQuestManager::GetSingleton()->DefineFlag(L"g");
    // "boss-guard" is not "boss", so node 2 keeps its count of 1. The event is still needed, as it
    // lets the global node see the flag.
    KillById(L"boss-guard");
    const std::string state = played->SerializeConsoleFriendly();
    // The four words are the current node, the nodes run, the counts left in node order, and
    // whether each global node is met. Here that is node 1, nodes 1 and 3, no slimes left with one
    // boss to go, and node 3 met.
    EXPECT_EQ(state, "1 1,3 0,1,0 1");
    // The events above have written notes already; clearing them means that what is found below
    // came from the restore.
    GUI::CNotepad::GetSingleton()->Clear();

    std::vector<std::wstring> words;
    for (const char* w : {"1", "1,3", "0,1,0", "1"})
        words.push_back(StringUtils::ConvertToWString(w));
    restored->Reset();
    ASSERT_TRUE(restored->RestoreState(words));
    EXPECT_EQ(restored->SerializeConsoleFriendly(), state);
    ASSERT_EQ(GUI::CNotepad::GetSingleton()->GetPages().size(), 1u);
    EXPECT_EQ(GUI::CNotepad::GetSingleton()->GetPages()[0].mNotes, (std::vector<std::wstring>{L"first"}));
    // The global node is met already: only its next becoming met runs it again.
    RecordedCalls().clear();
    KillById(L"boss");
    EXPECT_EQ(played->GetCurrentNumber(), 2);
    EXPECT_EQ(restored->GetCurrentNumber(), 2);
    // Each quest records "two" once. Flag "g" is still defined, so a restored quest that had lost
    // the met state of node 3 would have added "three".
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"two", L"two"}));
}

TEST_F(QuestTest, ASavedStateThatDoesNotFitLeavesTheQuestAtItsStart)
{
    CQuest* quest = Load(kSavedQuest);
    const std::vector<std::vector<std::string>> states = {
        {"1", "1", "0,1", "1"},        // a count short
        {"9", "1", "0,1,0", "1"},      // no node 9
        {"1", "1,x", "0,1,0", "1"},    // not a number
        {"start", "-", "0,1,0", "-"},  // the global node's state missing
        {"1", "1", "0,1,0"},           // a word short
    };
    for (const auto& state : states) {
        std::vector<std::wstring> words;
        for (const std::string& w : state)
            words.push_back(StringUtils::ConvertToWString(w));
        EXPECT_FALSE(quest->RestoreState(words)) << state[0] << " " << state[2];
        // A refused state leaves nothing behind, even when its first words were good: the quest
        // reads as freshly loaded, with no current node, no nodes run, full counts and the global
        // node unmet.
        EXPECT_EQ(quest->SerializeConsoleFriendly(), "start - 4,1,0 0");
    }
}

TEST_F(QuestTest, ResettingTheQuestsForANewGameForgetsProgressFlagsAndHeldNodes)
{
    CQuest* quest = Load(kSavedQuest);
    CQuestManager* manager = CQuestManager::GetSingleton();
    manager->DefineFlag(L"g");
    {
        CQuestManager::CHoldActions hold;
        // One slime only takes node 1 from 4 to 3. The node held here is global node 3, which this
        // event finds met because flag "g" is defined.
        KillByGenre(L"slime");
        EXPECT_EQ(manager->GetHeldNodeCount(), 1u);
        // The reset comes while the hold is still open, so the held node must be forgotten too;
        // otherwise "three" would be recorded when the scope ends.
        manager->ResetQuests();
    }
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(manager->GetFlags().empty());
    EXPECT_EQ(quest->SerializeConsoleFriendly(), "start - 4,1,0 0");
}
