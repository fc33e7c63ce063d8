// The scheme registry and the combat schemes' choices: ten names, lookups that
// add nothing, the nearest player as target and the ranged caster's bands.
#include "Logic/AI/CAISchemeManager.h"

#include "Logic/AI/CAIScheme.h"
#include "Logic/AI/CBoidChaserScheme.h"
#include "../../Support/WorldFixture.h"
#include "AITestSupport.h"

namespace {

// These tests call UpdateAI on a scheme from the registry with a monster's data, without updating
// the monster itself. A scheme's decision is then read from that data, as the target and the
// movement scheme it left there.
class CAISchemeManagerTest : public WorldFixture
{
protected:
    void TearDown() override
    {
        ForgetPlayers();
        WorldFixture::TearDown();
    }

    CAISchemeManager* Registry() { return CAISchemeManager::GetSingleton(); }
};

TEST_F(CAISchemeManagerTest, TenSchemesAndLookupsAddNothing)
{
    const char* names[][2] = {
        {"wanderer", "CWandererScheme"},         {"stupidchaser", "CStupidChaserScheme"},
        {"quickchaser", "CQuickChaserScheme"},   {"lair-guardian", "CLairGuardianScheme"},
        {"ranged-caster", "CRangedCasterScheme"}, {"melee-chaser", "CMeleeChaserScheme"},
        {"boid-chaser", "CBoidChaserScheme"},    {"generic-combat", "CGenericCombatScheme"},
        {"idle-movement", "CIdleMovementScheme"}, {"turning-only", "CTurningScheme"},
    };
    for (const auto& entry : names) {
        const std::string name = entry[0];
        // The names are plain ASCII, so widening them character by character gives the right key.
        CAIScheme* scheme = Registry()->GetScheme(std::wstring(name.begin(), name.end()));
        ASSERT_NE(scheme, nullptr) << name;
        EXPECT_EQ(scheme->GetName(), entry[1]);
    }
    // Lookup is case-sensitive, and an unknown or empty name gives null. The count is taken after
    // these misses on purpose: a lookup that inserted its key would raise it from 10 to 12.
    EXPECT_EQ(Registry()->GetScheme(L"Wanderer"), nullptr);
    EXPECT_EQ(Registry()->GetScheme(L""), nullptr);
    EXPECT_EQ(Registry()->GetSchemeCount(), 10u);
}

TEST_F(CAISchemeManagerTest, SchemesStepOnlyWhileFrozen)
{
    EXPECT_TRUE(Registry()->FramesDuringPause(EPV_FROZEN));
    EXPECT_FALSE(Registry()->FramesDuringPause(EPV_PAUSED));
    EXPECT_FALSE(Registry()->FramesDuringPause(EPV_CONSOLE));
}

TEST_F(CAISchemeManagerTest, BoidDebugSwitchesOnlyTheBoidChaser)
{
    CBoidChaserScheme* boid = dynamic_cast<CBoidChaserScheme*>(Registry()->GetScheme(L"boid-chaser"));
    ASSERT_NE(boid, nullptr);
    // The switch is thrown on the registry and read back on the scheme, in both directions, which
    // also leaves it off at the end.
    Registry()->SetBoidDebug(true);
    EXPECT_TRUE(boid->GetDebug());
    Registry()->SetBoidDebug(false);
    EXPECT_FALSE(boid->GetDebug());
}

TEST_F(CAISchemeManagerTest, TheNearestPlayerIsTheTargetAndTheFirstWinsATie)
{
    // Both players stand 4 units from the monster, so the tie goes to player 0. Once the second
    // moves to x = 13 its distance is 3, and the next update must replace the target already
    // stored.
    CEnemy* monster = MakeMonster(sf::Vector2f(10.0f, 8.0f));
    CPlayer* first = MakePlayer(0, sf::Vector2f(6.0f, 8.0f));
    CPlayer* second = MakePlayer(1, sf::Vector2f(14.0f, 8.0f));
    CActorAIData* data = AIOf(monster)->GetData();
    Registry()->GetScheme(L"generic-combat")->UpdateAI(data, 0.01f);
    EXPECT_EQ(static_cast<CActor*>(data->mTarget), first);
    second->SetPosition(sf::Vector2f(13.0f, 8.0f), true);
    Registry()->GetScheme(L"generic-combat")->UpdateAI(data, 0.01f);
    EXPECT_EQ(static_cast<CActor*>(data->mTarget), second);
}

TEST_F(CAISchemeManagerTest, TheRangedCasterFacesNearChasesMidAndIgnoresFar)
{
    CAIScheme* caster = Registry()->GetScheme(L"ranged-caster");
    // The values sit on both sides of each band edge: below 3 the caster only turns, from 3
    // through 7 it chases, and beyond 7 it idles. The player is the target in every band, even
    // when idling.
    const struct
    {
        float mDistance;
        const char* mScheme;
    } cases[] = {
        {2.99f, "CTurningScheme"}, {3.0f, "CQuickChaserScheme"}, {7.0f, "CQuickChaserScheme"},
        {7.01f, "CIdleMovementScheme"},
    };
    CPlayer* player = MakePlayer(0, sf::Vector2f(2.0f, 8.0f));
    for (const auto& c : cases) {
        // Each case gets a new monster, so no timer or movement scheme from the previous distance
        // can affect the choice.
        CEnemy* monster = MakeMonster(sf::Vector2f(2.0f + c.mDistance, 8.0f));
        CActorAIData* data = AIOf(monster)->GetData();
        caster->UpdateAI(data, 0.01f);
        ASSERT_NE(data->mMovementScheme, nullptr) << c.mDistance;
        EXPECT_EQ(data->mMovementScheme->GetName(), c.mScheme) << c.mDistance;
        EXPECT_EQ(static_cast<CActor*>(data->mTarget), player);
    }
}

TEST_F(CAISchemeManagerTest, AfterSevenSecondsOfFacingTheCasterIdles)
{
    CAIScheme* caster = Registry()->GetScheme(L"ranged-caster");
    MakePlayer(0, sf::Vector2f(2.0f, 8.0f));
    // At 2 units the player is inside the facing band, so distance alone would keep the caster
    // turning.
    CActorAIData* data = AIOf(MakeMonster(sf::Vector2f(4.0f, 8.0f)))->GetData();
    caster->UpdateAI(data, 0.1f);
    // Updating the data lets time pass, and the scheme acts on it only at its next UpdateAI. After
    // 7.05 seconds the caster goes idle, and after another 1.05 seconds it faces the player again.
    data->Update(7.05f);
    caster->UpdateAI(data, 0.1f);
    EXPECT_EQ(data->mMovementScheme->GetName(), "CIdleMovementScheme");
    data->Update(1.05f);
    caster->UpdateAI(data, 0.1f);
    EXPECT_EQ(data->mMovementScheme->GetName(), "CTurningScheme");
}

}  // namespace
