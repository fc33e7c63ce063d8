// The boss rows: set-boss checks the object, the scheme and the radius before
// it traces (an NPC and an empty scheme pass), start-boss-fight wants an
// enemy, show-boid-debug takes exactly "on" or "off".
#include "CommandTestSupport.h"

#include "Logic/AI/CAISchemeManager.h"
#include "Logic/AI/CBoidChaserScheme.h"
#include "Logic/Boss/CBossManager.h"
#include "Logic/CEnemy.h"
#include "Logic/CNPC.h"
#include "Logic/CPhysicalManager.h"

namespace {

typedef std::vector<std::string> Lines;

// Gives every test one enemy, golem, and one NPC, elder, with no traced bosses. The physical and
// boss managers are singletons that outlive a test, so both are emptied before and after;
// otherwise the counts of traces would depend on which tests ran earlier.
class BossCommandsTest : public CCommandsTest
{
protected:
    void SetUp() override
    {
        CCommandsTest::SetUp();
        // The scheme manager is fetched inside a capture, so anything its creation prints cannot
        // turn up in the output a test compares.
        ConsoleLines([] { CAISchemeManager::GetSingleton(); });
        CPhysicalManager::GetSingleton()->Clear(true);
        CBossManager::GetSingleton()->ClearTraces();
        CPhysicalManager::GetSingleton()->CreateEnemy(L"golem");
        CPhysicalManager::GetSingleton()->CreateNPC(L"elder");
    }
    void TearDown() override
    {
        CBossManager::GetSingleton()->ClearTraces();
        CPhysicalManager::GetSingleton()->Clear(true);
    }

    // Refers to the manager's own list instead of a copy, so a call after a command sees what that
    // command changed.
    static const std::vector<CBossManager::SBossOnMap>& Traces() { return CBossManager::GetSingleton()->GetTraces(); }
};

}  // namespace

TEST_F(BossCommandsTest, SetBossRefusesWhatItCannotTrace)
{
    // Each row spoils one argument and keeps those before it valid, so the message shows which
    // check refused. Wanderer fails on its capital letter, as the next test accepts wanderer. 1e39
    // is an ordinary number but lies above the largest float, about 3.4e38.
    const struct
    {
        const wchar_t* line;
        const char* printed;
    } cases[] = {
        {L"set-boss golem melee-chaser", "usage: set-boss physical-id ai-scheme trigger-radius [playlist]"},
        {L"set-boss nobody melee-chaser 5", "invalid physical id: nobody"},
        {L"set-boss golem Wanderer 5", "invalid ai scheme: Wanderer"},
        {L"set-boss golem melee-chaser 0", "invalid trigger radius: 0"},
        {L"set-boss golem melee-chaser abc", "invalid trigger radius: abc"},
        {L"set-boss golem melee-chaser -2", "invalid trigger radius: -2"},
        // Past what a radius can hold: refused as given, not as 0 or the largest float.
        {L"set-boss golem melee-chaser inf", "invalid trigger radius: inf"},
        {L"set-boss golem melee-chaser nan", "invalid trigger radius: nan"},
        {L"set-boss golem melee-chaser 1e39", "invalid trigger radius: 1e39"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConsoleLines([&] { Run(c.line); }), Lines{c.printed});
        EXPECT_TRUE(Traces().empty());
    }
}

// The traces are kept in the order of the commands, and tracing golem a second time adds an entry
// instead of replacing the first: three commands give three traces. A pair of quotes passes an
// empty word, which is how a scheme can be left empty while the radius after it keeps its place.
TEST_F(BossCommandsTest, SetBossTracesWithOrWithoutPlaylistNpcsAndEmptySchemes)
{
    EXPECT_EQ(ConsoleLines([&] { Run(L"set-boss golem melee-chaser 5"); }), Lines{"ok!"});
    EXPECT_EQ(ConsoleLines([&] { Run(L"set-boss elder wanderer 2.5 data/music/lich.xml"); }), Lines{"ok!"});
    EXPECT_EQ(ConsoleLines([&] { Run(L"set-boss golem \"\" 3 \"\""); }), Lines{"ok!"});
    ASSERT_EQ(Traces().size(), 3u);
    EXPECT_EQ(Traces()[0].mId, L"golem");
    EXPECT_EQ(Traces()[0].mAIScheme, "melee-chaser");
    EXPECT_EQ(Traces()[0].mDistance, 5.0f);
    EXPECT_EQ(Traces()[0].mPlaylist, "");
    EXPECT_EQ(Traces()[1].mId, L"elder");
    EXPECT_EQ(Traces()[1].mPlaylist, "data/music/lich.xml");
    EXPECT_EQ(Traces()[2].mAIScheme, "");
}

// The refused NPC comes first, while no boss is set yet, so the null check shows that the refusal
// left nothing behind. The accepted enemy prints nothing and becomes the boss as the very object
// the physical manager holds.
TEST_F(BossCommandsTest, StartBossFightWantsAnEnemy)
{
    EXPECT_EQ(ConsoleLines([&] { Run(L"start-boss-fight"); }), Lines{"Usage: start-boss-fight enemy-id"});
    EXPECT_EQ(ConsoleLines([&] { Run(L"start-boss-fight elder"); }),
              Lines{"elder doesn't exist, or it is not an enemy"});
    EXPECT_EQ(CBossManager::GetSingleton()->GetBoss(), nullptr);
    EXPECT_TRUE(ConsoleLines([&] { Run(L"start-boss-fight golem"); }).empty());
    EXPECT_EQ(CBossManager::GetSingleton()->GetBoss(), CPhysicalManager::GetSingleton()->GetPhysicalById(L"golem"));
}

TEST_F(BossCommandsTest, ShowBoidDebugTakesOnlyOnAndOff)
{
    // The cast is unchecked: it relies on the scheme registered as boid-chaser being of this type.
    CBoidChaserScheme* boid =
        static_cast<CBoidChaserScheme*>(CAISchemeManager::GetSingleton()->GetScheme(L"boid-chaser"));
    Run(L"show-boid-debug on");
    EXPECT_TRUE(boid->GetDebug());
    // Tried while the flag is on, so a wrong word that was taken as off would show. The match is
    // exact, capitals included.
    for (const wchar_t* line : {L"show-boid-debug ON", L"show-boid-debug", L"show-boid-debug yes"}) {
        EXPECT_EQ(ConsoleLines([&] { Run(line); }), Lines{"Usage: show-boid-debug on|off"});
        EXPECT_TRUE(boid->GetDebug());
    }
    // Also leaves the flag off for later tests, since the scheme belongs to a singleton.
    Run(L"show-boid-debug off");
    EXPECT_FALSE(boid->GetDebug());
}
