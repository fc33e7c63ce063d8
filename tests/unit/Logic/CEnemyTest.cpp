// Monsters and NPCs: a monster's death drops loot once and enters the
// bestiary; both are driven by an AI, and the NPC's holds it still.
#include "Logic/CEnemy.h"

#include "../Support/StderrCapture.h"
#include "Logic/AI/CActorAI.h"
#include "Logic/CBestiary.h"
#include "Logic/CNPC.h"
#include "Logic/Factory/CEnemyTemplate.h"
#include "Logic/Loots/CLootManager.h"
#include "Rendering/Animations/CAnimSet.h"
#include "../Support/WorldFixture.h"

#include <memory>

namespace {

// Fixture for monsters that share one template. The loot counter and the bestiary are global, so
// they are cleared on both sides of each test to keep one test's deaths out of the next.
class CEnemyTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        CLootManager::ResetDropCalls();
        CBestiary::GetSingleton()->Reset();
        mTemplate.reset(new CEnemyTemplate());
        mTemplate->mName = "data/physicals/monsters/slime.xml";
    }

    void TearDown() override
    {
        // The world goes first, while the template its monsters point to is still held by the
        // fixture.
        WorldFixture::TearDown();
        CLootManager::ResetDropCalls();
        CBestiary::GetSingleton()->Reset();
    }

    // The enemy gets plain pointers to the template and the animation set; the caller keeps the
    // set alive while the enemy uses it.
    CEnemy* Monster(CAnimSet* set)
    {
        CEnemy* enemy = Spawn<CEnemy>(PHYSICAL_MONSTER, 4.0f, 4.0f);
        enemy->SetTemplate(mTemplate.get());
        enemy->SetAnimSet(set);
        return enemy;
    }

    std::unique_ptr<CEnemyTemplate> mTemplate;
};

TEST_F(CEnemyTest, ASecondDeathDropsNoMoreLoot)
{
    CAnimSet withDeath, without;
    withDeath.SetAnimation(CAnimSet::acDeath, "slime-death");
    // Runs with and without a death animation, as a monster can be killed again before it is
    // removed in either case. The counter restarts for each set, so both must give exactly one
    // drop.
    for (CAnimSet* set : {&withDeath, &without}) {
        CLootManager::ResetDropCalls();
        CEnemy* enemy = Monster(set);
        enemy->Kill();
        enemy->Kill();
        EXPECT_EQ(CLootManager::GetDropCalls(), 1);
        mManager->Clear(true);
    }
}

TEST_F(CEnemyTest, TheFirstOfAKindEntersTheBestiary)
{
    CAnimSet set;
    Monster(&set)->Kill();
    Monster(&set)->Kill();
    EXPECT_EQ(CBestiary::GetSingleton()->GetEntries(), (std::set<std::string>{mTemplate->mName}));

    // This monster has no template to name its kind. The exact match shows that its death reports
    // this and prints nothing else.
    CEnemy* nameless = Spawn<CEnemy>(PHYSICAL_MONSTER, 4.0f, 4.0f);
    EXPECT_EQ(StderrOf([&] { nameless->Kill(); }), "Cannot enable monster in bestiary, its template is NULL\n");
}

TEST_F(CEnemyTest, MonstersAndNPCsAreDrivenByAnAIThatHoldsOnlyTheNPC)
{
    CEnemy* enemy = Spawn<CEnemy>(PHYSICAL_MONSTER, 4.0f, 4.0f);
    CNPC* npc = Spawn<CNPC>(PHYSICAL_NPC, 6.0f, 4.0f);
    CActorAI* enemyAI = dynamic_cast<CActorAI*>(enemy->GetController());
    CActorAI* npcAI = dynamic_cast<CActorAI*>(npc->GetController());
    // The cast gives null for any other kind of controller, so the test stops here before GetData
    // is called on it.
    ASSERT_NE(enemyAI, nullptr);
    ASSERT_NE(npcAI, nullptr);
    EXPECT_EQ(enemyAI->GetData()->mHold, 0);
    EXPECT_EQ(npcAI->GetData()->mHold, 1);
}

}  // namespace
