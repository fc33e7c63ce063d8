// The boss manager: a fight starts strictly inside the trigger distance, for
// any registered player, with the first trace in range; it runs from the
// trigger to the boss's death; a boss deleted without dying reads as none and
// its trace goes with one message; a monster dying outside a fight leaves no
// trace; the save lines are quoted and whole, and run back through "set-boss"
// they give the same traces.
#include "Logic/Boss/CBossManager.h"

#include "../../Support/ScratchDir.h"
#include "../../Support/WorldFixture.h"
#include "../AI/AITestSupport.h"
#include "Commands/CCommands.h"
#include "Logic/AI/CAISchemeManager.h"
#include "Logic/CLogic.h"
#include "Utils/StringUtils.h"

#include <fstream>

namespace {

class CBossManagerTest : public WorldFixture
{
protected:
    // The boss manager is a singleton, so traces are cleared here as well as in TearDown: a test
    // must not start with those of an earlier one.
    void SetUp() override
    {
        WorldFixture::SetUp();
        // The game logic registers the console rows the fight runs.
        Quietly([&] { CLogic::GetSingleton(); });
        Bosses()->ClearTraces();
    }

    void TearDown() override
    {
        Bosses()->ClearTraces();
        ForgetPlayers();
        WorldFixture::TearDown();
    }

    static CBossManager* Bosses() { return CBossManager::GetSingleton(); }

    // Makes a monster that a trace can refer to: the id given here is the one Trace takes. The
    // position is set at once, so the next Check already measures from it.
    CEnemy* Named(const std::wstring& id, sf::Vector2f at)
    {
        CEnemy* enemy = mManager->CreateEnemy(id);
        enemy->SetCategory(PHYSICAL_MONSTER);
        enemy->SetBoundingCircle(0.4f);
        enemy->SetPosition(at, true);
        return enemy;
    }

    // Runs one frame of the manager. Trigger distances are tested here and not in Trace, so a
    // fight can begin at the first Check after the trace at the earliest.
    static void Check() { Bosses()->FrameStarted(0.025f); }
};

}  // namespace

TEST_F(CBossManagerTest, AFightStartsOnlyStrictlyInsideTheDistance)
{
    CEnemy* golem = Named(L"golem1", {10.0f, 5.0f});
    CPlayer* hero = MakePlayer(0, {5.0f, 5.0f});
    // The gap is exactly 5, equal to the trigger distance, and starts nothing. At x 5.01 it is
    // 4.99 and the fight begins. The bounding circles are not subtracted, or the first Check would
    // already have started it.
    Bosses()->Trace(L"golem1", "", 5.0f, "");
    Check();
    EXPECT_EQ(Bosses()->GetBoss(), nullptr);
    hero->SetPosition({5.01f, 5.0f}, true);
    Check();
    EXPECT_EQ(Bosses()->GetBoss(), golem);
}

TEST_F(CBossManagerTest, PlayerOneAloneStartsTheFight)
{
    CEnemy* golem = Named(L"golem1", {10.0f, 5.0f});
    // No player 0 exists here, so a search that looked at the first player alone would find
    // nobody. Player 1 stands 1 unit from the monster.
    MakePlayer(1, {9.0f, 5.0f});
    Bosses()->Trace(L"golem1", "", 5.0f, "");
    Check();
    EXPECT_EQ(Bosses()->GetBoss(), golem);
}

TEST_F(CBossManagerTest, OfTwoTracesInRangeTheFirstIsTheBossAndTheOtherWaits)
{
    Named(L"second", {6.0f, 5.0f});
    CEnemy* first = Named(L"first", {4.0f, 5.0f});
    MakePlayer(0, {5.0f, 5.0f});
    // Both monsters are 1 unit from the player and "second" was created first, so what decides is
    // the order of the Trace calls. The second Check shows that a running fight is not handed over
    // to the other trace.
    Bosses()->Trace(L"first", "", 5.0f, "");
    Bosses()->Trace(L"second", "", 5.0f, "");
    Check();
    EXPECT_EQ(Bosses()->GetBoss(), first);
    Check();
    EXPECT_EQ(Bosses()->GetBoss(), first);
    EXPECT_EQ(Bosses()->GetTraces().size(), 2u);
}

TEST_F(CBossManagerTest, AFightFromTheTriggerToTheBossesDeath)
{
    CEnemy* golem = Named(L"golem1", {10.0f, 5.0f});
    MakePlayer(0, {6.0f, 5.0f});
    Bosses()->Trace(L"golem1", "melee-chaser", 5.0f, "");
    // Starting the fight also gives the boss the AI scheme named in its trace, which is why the
    // scheme is compared after this frame and not after Trace.
    Quietly([] { Check(); });
    ASSERT_EQ(Bosses()->GetBoss(), golem);
    EXPECT_EQ(AIOf(golem)->GetScheme(), CAISchemeManager::GetSingleton()->GetScheme(L"melee-chaser"));
    // The death itself ends the fight and drops the trace; no further Check is needed before the
    // boss reads as null.
    Quietly([&] { golem->Kill(); });
    EXPECT_EQ(Bosses()->GetBoss(), nullptr);
    EXPECT_TRUE(Bosses()->GetTraces().empty());
    EXPECT_EQ(Bosses()->SerializeLivingBosses(), "");
}

TEST_F(CBossManagerTest, ABossDeletedWithoutDyingIsNoBossAndItsTraceGoesWithOneLine)
{
    CEnemy* golem = Named(L"golem1", {10.0f, 5.0f});
    MakePlayer(0, {6.0f, 5.0f});
    Bosses()->Trace(L"golem1", "", 5.0f, "");
    Check();
    ASSERT_EQ(Bosses()->GetBoss(), golem);
    // Unlike a kill, this leaves the trace in place. The next Check finds no monster for the id,
    // prints the error and drops the trace, so the four frames after it print nothing.
    Quietly([&] { CCommands::GetSingleton()->ParseCommand(L"destroy-physical golem1"); });
    EXPECT_EQ(Bosses()->GetBoss(), nullptr);
    const std::string printed = StderrOf([] {
        for (int i = 0; i < 5; ++i)
            Check();
    });
    EXPECT_EQ(printed, "error @ CBossManager::FrameStarted: Bad boss ID: golem1!\n");
    EXPECT_TRUE(Bosses()->GetTraces().empty());
}

TEST_F(CBossManagerTest, AMonsterDyingOutsideAFightLeavesNoTraceAndNoSaveLine)
{
    CEnemy* dead = Named(L"dead", {10.0f, 5.0f});
    Named(L"alive", {20.0f, 5.0f});
    Bosses()->Trace(L"dead", "", 5.0f, "");
    Bosses()->Trace(L"alive", "", 5.0f, "");
    Quietly([&] { dead->Kill(); });
    ASSERT_EQ(Bosses()->GetTraces().size(), 1u);
    EXPECT_EQ(Bosses()->GetTraces()[0].mId, L"alive");
    EXPECT_EQ(Bosses()->SerializeLivingBosses(), "set-boss \"alive\" \"\" 5 \"\"\n");
}

TEST_F(CBossManagerTest, ADeadMonsterStillShownStartsNoFight)
{
    CEnemy* dead = Named(L"dead", {10.0f, 5.0f});
    MakePlayer(0, {9.0f, 5.0f});
    // The dead monster is not yet removed, because no manager frame has run since the kill, so its
    // id can still be found. It is 1 unit from the player, which leaves its death as the reason
    // that no fight starts.
    Quietly([&] { dead->Kill(); });
    // Traced after its death, as a console line may.
    Bosses()->Trace(L"dead", "", 5.0f, "");
    Check();
    EXPECT_EQ(Bosses()->GetBoss(), nullptr);
}

TEST_F(CBossManagerTest, SaveLinesQuoteEveryFieldWhole)
{
    struct SCase
    {
        const wchar_t* id;
        const char* scheme;
        float distance;
        const char* playlist;
        const char* line;
    };
    // Distances are written with as few digits as still read back to the same float: 7.3 stays
    // 7.3, while nine digits would give 7.30000019. Quotes inside a field get a backslash and a
    // line break becomes \n, so a record stays on one line.
    const SCase cases[] = {
        {L"golem1", "melee-chaser", 10.0f, "boss.playlist", "set-boss \"golem1\" \"melee-chaser\" 10 \"boss.playlist\"\n"},
        {L"bare", "", 7.5f, "", "set-boss \"bare\" \"\" 7.5 \"\"\n"},
        {L"long id", "wanderer", 0.123456789f, "a \"b\".xml",
         "set-boss \"long id\" \"wanderer\" 0.12345679 \"a \\\"b\\\".xml\"\n"},
        // A distance read as 7.3 is written so, not with nine digits.
        {L"read", "", 7.3f, "", "set-boss \"read\" \"\" 7.3 \"\"\n"},
        {L"two\nlines", "", 1.0f, "", "set-boss \"two\\nlines\" \"\" 1 \"\"\n"},
    };
    for (const SCase& c : cases) {
        // Without this the lines of earlier cases would be part of the output too.
        Bosses()->ClearTraces();
        Named(c.id, {1.0f, 1.0f});
        Bosses()->Trace(c.id, c.scheme, c.distance, c.playlist);
        EXPECT_EQ(Bosses()->SerializeLivingBosses(), c.line);
    }
}

TEST_F(CBossManagerTest, SaveLinesRunThroughSetBossGiveTheSameTraces)
{
    // The translator table is shared by the whole program. The destructor puts it back even when
    // an ASSERT below leaves the test early.
    struct SLetters
    {
        std::vector<StringUtils::STranslator> mSaved = StringUtils::translators;
        ~SLetters() { StringUtils::translators = mSaved; }
    } restoreLetters;
    // Maps the byte pair C5 82 to the character 0x142, so that the first id survives the way from
    // wide text to the script's bytes and back.
    StringUtils::translators = {{'\xC5', '\x82', 0x142}};
    Named(L"golem\u0142 two", {1.0f, 1.0f});
    Named(L"plain", {2.0f, 1.0f});
    Bosses()->Trace(L"golem\u0142 two", "melee-chaser", 7.25f, "data/music/a b.xml");
    Bosses()->Trace(L"plain", "", 0.1f, "");
    // A copy, not a reference: ClearTraces below would empty the list it is to be compared with.
    const std::vector<CBossManager::SBossOnMap> before = Bosses()->GetTraces();
    ScratchDir dir;
    const std::string script = dir.Write("bosses.console", Bosses()->SerializeLivingBosses());
    Bosses()->ClearTraces();
    Quietly([&] { CCommands::GetSingleton()->ParseCommand(L"exec " + StringUtils::ConvertToWString(script)); });
    const std::vector<CBossManager::SBossOnMap>& after = Bosses()->GetTraces();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].mId, before[i].mId);
        EXPECT_EQ(after[i].mAIScheme, before[i].mAIScheme);
        // Exact equality is meant: 0.1 has no exact float form, so this holds only if the written
        // digits lead back to the same float.
        EXPECT_EQ(after[i].mDistance, before[i].mDistance);
        EXPECT_EQ(after[i].mPlaylist, before[i].mPlaylist);
    }
}

TEST_F(CBossManagerTest, TracesAreCheckedWhileFrozenOnly)
{
    EXPECT_TRUE(Bosses()->FramesDuringPause(EPV_FROZEN));
    EXPECT_FALSE(Bosses()->FramesDuringPause(EPV_PAUSED));
    EXPECT_FALSE(Bosses()->FramesDuringPause(EPV_CONSOLE));
}
