// Conditions: both written forms read and written back, the check kinds over
// the raw state, the state of the world each type reads, registration with
// the manager, and the manager polling only the current map's conditions.
#include "Logic/Conditions/CCondition.h"

#include "../../Support/StderrCapture.h"
#include "Logic/CEnemy.h"
#include "Logic/Conditions/CConditionManager.h"
#include "Utils/CXml.h"
#include "../../Support/WorldFixture.h"

#include <sstream>

namespace {

// Each test loads conditions from text, sets up a small world through the fixture and compares
// what the conditions answer or write back. An unregistered condition works out its answer from
// the world when SpecificCheck is called, while a registered one gives what the last
// Manager()->FrameStarted left in it. Loading a once or never condition registers it; an is
// condition has to be registered by hand. A change in the world must therefore come before the
// poll that should notice it. Both managers are singletons, so map time and the current map are
// shared state.
class CConditionTest : public WorldFixture
{
protected:
    CConditionManager* Manager() { return CConditionManager::GetSingleton(); }
    static void Load(CCondition& condition, const std::string& text)
    {
        CXml xml(text);
        condition.Load(xml, xml.GetRootNode());
    }
    static std::string Written(const CCondition& condition, int indent)
    {
        std::ostringstream out;
        condition.Serialize(out, indent);
        return out.str();
    }
    // Advances only the time on the map; registered conditions notice it at the next
    // Manager()->FrameStarted.
    static void PassTime(float seconds) { Map::CMapManager::GetSingleton()->FrameStarted(seconds); }
};

TEST_F(CConditionTest, OneLineFormsReadAndWriteBack)
{
    // With no mask word, clear falls back to 36 and writes it out as hostiles. The mask keeps no
    // word order, so monster,player comes back as player,monster with the same value 6. An empty
    // parameter keeps its separator, as in never;none;;held, so that held stays the fourth piece.
    const struct
    {
        const char* text;
        int filter;
        const char* written;
    } cases[] = {
        {"is;clear", 36, "is;clear;hostiles"},
        {"isnt;clear;monster,player", 6, "isnt;clear;player,monster"},
        // An empty mask must not read back as hostiles.
        {"is;clear;none", 0, "is;clear;none"},
        {"once;time-elapsed;30", 0, "once;time-elapsed;30"},
        {"never;time-elapsed;2.5", 0, "never;time-elapsed;2.5"},
        {"is;none", 0, "is;none"},
        {"never;killed;boss", 0, "never;killed;boss"},
        {"is;killed;", 0, "is;killed;"},
        {"isnt;region-triggered;exit;ignored", 0, "isnt;region-triggered;exit"},
        // A once or never latch that has held is kept; it means nothing to is.
        {"once;killed;burrow;held", 0, "once;killed;burrow;held"},
        {"never;none;;held", 0, "never;none;;held"},
        {"is;killed;burrow;held", 0, "is;killed;burrow"},
    };
    for (const auto& c : cases) {
        CCondition condition;
        ASSERT_TRUE(condition.LoadConsoleFriendly(c.text)) << c.text;
        EXPECT_EQ(condition.GetFilter(), c.filter) << c.text;
        EXPECT_EQ(condition.SerializeConsoleFriendly(), c.written) << c.text;
        // The second trip starts from the written text, which must not change any more: is;clear
        // became is;clear;hostiles and has to stay that.
        CCondition again;
        again.LoadConsoleFriendly(condition.SerializeConsoleFriendly());
        EXPECT_EQ(again.GetFilter(), condition.GetFilter()) << c.text;
        EXPECT_EQ(again.SerializeConsoleFriendly(), c.written) << c.text;
    }
}

// A save writes the latch, since what the condition waited for may be gone by
// the load: the burrow a closet waited on is not in the save.
TEST_F(CConditionTest, ALatchThatHeldIsWrittenAndKeptWhenWhatItWaitedForIsGone)
{
    CEnemy* burrow = mManager->Create<CEnemy>(L"burrow");
    // Loading registers both, so the polls below reach them without a call to Register.
    CCondition once, never;
    once.LoadConsoleFriendly("once;killed;burrow");
    never.LoadConsoleFriendly("never;killed;burrow");
    // The burrow still lives at this poll, so neither latch is set and the text has no held piece.
    Manager()->FrameStarted(0.025f);
    EXPECT_EQ(once.SerializeConsoleFriendly(), "once;killed;burrow");
    burrow->Kill();
    // This poll must come between the kill and the Clear: it sees the dead burrow and sets both
    // latches. Afterwards the name finds nothing, and killed answers false for a name it cannot
    // find.
    Manager()->FrameStarted(0.025f);
    mManager->Clear(true);
    const std::string onceText = once.SerializeConsoleFriendly(), neverText = never.SerializeConsoleFriendly();
    EXPECT_EQ(onceText, "once;killed;burrow;held");
    EXPECT_EQ(neverText, "never;killed;burrow;held");

    CCondition onceBack, neverBack, older;
    onceBack.LoadConsoleFriendly(onceText);
    neverBack.LoadConsoleFriendly(neverText);
    // As saves before the latch was written: waiting again, as it always did.
    older.LoadConsoleFriendly("once;killed;burrow");
    Manager()->FrameStarted(0.025f);
    // A held latch gives opposite answers: true for once, false for never. The third condition has
    // no latch to restore and no burrow to find, so it goes on waiting.
    EXPECT_TRUE(onceBack.SpecificCheck());
    EXPECT_FALSE(neverBack.SpecificCheck());
    EXPECT_FALSE(older.SpecificCheck());
    // A new game or a load clears it as any latch.
    Manager()->Clear();
    EXPECT_FALSE(onceBack.SpecificCheck());
}

TEST_F(CConditionTest, AOnePieceTextChangesNothing)
{
    CCondition condition;
    // Refused before anything is stored or registered, although the word itself is a valid check
    // that would register the condition.
    EXPECT_FALSE(condition.LoadConsoleFriendly("once"));
    EXPECT_FALSE(condition.LoadConsoleFriendly(""));
    EXPECT_EQ(condition.GetType(), CCondition::ctNone);
    EXPECT_FALSE(condition.IsRegistered());
}

TEST_F(CConditionTest, ElementsReadAndWriteBack)
{
    CCondition clear;
    // Without a param element the mask falls back as in the one-line form, and the once check
    // registers the condition during the load.
    Load(clear, "<cond check=\"once\"><type>clear</type></cond>");
    EXPECT_EQ(clear.GetFilter(), 36);
    EXPECT_TRUE(clear.IsRegistered());
    // The indent counts the tabs of the outer element, and its children get one more.
    EXPECT_EQ(Written(clear, 1), "\t<cond check=\"once\">\n\t\t<type>clear</type>\n\t\t<param>hostiles</param>\n\t</cond>\n");

    CCondition none;
    none.SetSpecificCheckType(CCondition::sctIsnt);
    // At -1 neither level gets a tab, the children being at -1 + 1 = 0. Type none writes no param
    // line.
    EXPECT_EQ(Written(none, -1), "<cond check=\"isnt\">\n<type>none</type>\n</cond>\n");

    CCondition killed;
    Load(killed, "<cond check=\"never\"><type>killed</type><param>boss</param></cond>");
    CCondition back;
    // Goes from element to element and then to one line, so both forms must carry the same three
    // parts.
    Load(back, Written(killed, 0));
    EXPECT_EQ(back.SerializeConsoleFriendly(), "never;killed;boss");

    // Without "check" it is an is condition, after the warning.
    CCondition plain;
    // The capture has to start before the load, since the warning is printed during it.
    StderrCapture captured;
    Load(plain, "<cond><type>time-elapsed</type><param>4</param></cond>");
    EXPECT_NE(captured.Take().find("WARNING: unable to check type: "), std::string::npos);
    EXPECT_EQ(plain.GetSpecificCheckType(), CCondition::sctIs);
    EXPECT_FALSE(plain.IsRegistered());
    EXPECT_FLOAT_EQ(plain.GetTime(), 4.0f);
}

TEST_F(CConditionTest, UnknownWordsWarnAndFallBack)
{
    const std::string printed = StderrOf([&] {
        // Words are matched with their case, so Clear is not clear and falls back to none.
        EXPECT_EQ(CCondition::ParseConditionType("Clear"), CCondition::ctNone);
        EXPECT_EQ(CCondition::ParseSpecificCheckType("always"), CCondition::sctIs);
    });
    EXPECT_NE(printed.find("WARNING: unable to parse condition type: Clear\n"), std::string::npos);
    EXPECT_NE(printed.find("WARNING: unable to check type: always\n"), std::string::npos);
}

TEST_F(CConditionTest, CheckKindsTurnTheRawState)
{
    const struct
    {
        const char* text;
        bool answer;
    } cases[] = {
        {"is;none", false}, {"once;none", false}, {"isnt;none", true}, {"never;none", true},
        // Nothing hostile in the empty world; "none" looks for nothing at all.
        {"is;clear", true}, {"is;clear;none", true}, {"never;clear", false},
    };
    for (const auto& c : cases) {
        CCondition condition;
        condition.LoadConsoleFriendly(c.text);
        // While registered, once and never would answer from a poll that has not happened here.
        // Unregistered, they turn the raw state directly: once like is, never like isnt. For
        // never;clear the empty world is clear, so the answer is false.
        condition.Unregister();
        EXPECT_EQ(condition.SpecificCheck(), c.answer) << c.text;
    }
}

TEST_F(CConditionTest, ClearAndKilledReadTheWorld)
{
    CCondition clear;
    // An is condition stays unregistered after loading, so the checks below follow the world at
    // once, without a poll.
    clear.LoadConsoleFriendly("is;clear;monster");
    CEnemy* monster = mManager->Create<CEnemy>(L"boss");
    monster->SetCategory(PHYSICAL_MONSTER);
    mScene->UpdateScene();
    EXPECT_FALSE(clear.SpecificCheck());

    CCondition killed, stranger;
    killed.LoadConsoleFriendly("is;killed;boss");
    stranger.LoadConsoleFriendly("is;killed;nobody");
    EXPECT_FALSE(killed.SpecificCheck());
    monster->Kill();
    EXPECT_TRUE(killed.SpecificCheck());
    // A name that nobody bears counts as not killed, rather than as gone.
    EXPECT_FALSE(stranger.SpecificCheck());

    CCondition region;
    // The name belongs to an enemy here, not to a triggered region, so the raw state is false.
    region.LoadConsoleFriendly("is;region-triggered;boss");
    EXPECT_FALSE(region.SpecificCheck());
}

TEST_F(CConditionTest, TimeOnTheMapMustPassTheThreshold)
{
    // The time lives in a singleton, so it is set back before counting.
    Map::CMapManager::GetSingleton()->ResetTimeOnMap();
    CCondition once;
    once.LoadConsoleFriendly("once;time-elapsed;30");
    // The comparison is strict: exactly 30 leaves the latch unset, and 30.5 sets it.
    PassTime(30.0f);
    Manager()->FrameStarted(0.025f);
    EXPECT_FALSE(once.SpecificCheck());
    PassTime(0.5f);
    Manager()->FrameStarted(0.025f);
    EXPECT_TRUE(once.SpecificCheck());
    // The next map starts its time again; the latch holds.
    Map::CMapManager::GetSingleton()->ResetTimeOnMap();
    // The time is back below 30, yet this poll does not lower the latch; it takes Manager()->Clear
    // to do that.
    Manager()->FrameStarted(0.025f);
    EXPECT_TRUE(once.SpecificCheck());
    Manager()->Clear();
    EXPECT_FALSE(once.SpecificCheck());
}

TEST_F(CConditionTest, ARegisteredConditionAnswersTheLastStep)
{
    CCondition clear;
    clear.LoadConsoleFriendly("is;clear;monster");
    clear.Register();
    Manager()->FrameStarted(0.025f);
    EXPECT_TRUE(clear.SpecificCheck());
    Spawn<CEnemy>(PHYSICAL_MONSTER, 3.0f, 3.0f);
    mScene->UpdateScene();
    // The monster is already there, but the stored answer dates from the poll before it came.
    EXPECT_TRUE(clear.SpecificCheck());
    Manager()->FrameStarted(0.025f);
    EXPECT_FALSE(clear.SpecificCheck());
}

TEST_F(CConditionTest, RegistrationKeepsOneEntryAndMovesTheLastForward)
{
    CCondition first, second, third;
    first.Register();
    // The second call finds the condition registered and adds nothing, hence three entries from
    // four calls.
    first.Register();
    second.Register();
    third.Register();
    ASSERT_EQ(Manager()->GetConditions().size(), 3u);
    // The last entry fills the gap: first, second, third becomes third, second. The moved
    // condition must learn its new index 0, or a later removal by index would hit the wrong entry.
    first.Unregister();
    EXPECT_EQ(first.GetIndex(), -1);
    EXPECT_EQ(third.GetIndex(), 0);
    EXPECT_EQ(Manager()->GetConditions()[0], &third);
    EXPECT_EQ(Manager()->GetConditions().size(), 2u);
    // With two entries left, 7 is out of range and is ignored.
    Manager()->UnregisterCondition(7);
    EXPECT_EQ(Manager()->GetConditions().size(), 2u);
}

TEST_F(CConditionTest, AMapsConditionsArePolledOnlyWhileItIsCurrent)
{
    CCondition doorOnA, anywhere;
    doorOnA.LoadConsoleFriendly("once;clear;monster");
    doorOnA.SetMap("data/maps/a.xml");
    // Without SetMap it is tied to no map and is polled whichever one is current.
    anywhere.LoadConsoleFriendly("once;clear;monster");
    Spawn<CEnemy>(PHYSICAL_MONSTER, 3.0f, 3.0f);
    mScene->UpdateScene();
    // With the monster present this poll latches nothing, so a true answer further down must come
    // from a later poll.
    Manager()->FrameStarted(0.025f);

    // Map B is cleared while map A waits in the cache.
    Manager()->SetCurrentMap("data/maps/b.xml");
    mManager->Clear(true);
    mScene->UpdateScene();
    // Both conditions would hold in the emptied world, but only the one without a map is polled
    // and latches.
    Manager()->FrameStarted(0.025f);
    EXPECT_TRUE(anywhere.SpecificCheck());
    EXPECT_FALSE(doorOnA.SpecificCheck());

    Manager()->SetCurrentMap("data/maps/a.xml");
    // The world is still empty, so the first poll with map A current sets the latch that was
    // passed over before.
    Manager()->FrameStarted(0.025f);
    EXPECT_TRUE(doorOnA.SpecificCheck());
}

}  // namespace
