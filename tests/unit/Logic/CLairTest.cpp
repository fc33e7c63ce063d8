// Lairs: when groups come, the spawn limit, the map's cap on living monsters,
// the refill after a loss, a lifetime count, a blocked spawn point, the end of
// a lair, and a monster template that has gone away.
#include "Logic/CLair.h"

#include "../Support/StderrCapture.h"
#include "Logic/CDetector.h"
#include "Logic/CEnemy.h"
#include "Logic/CLogic.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Map/CMap.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CRand.h"
#include "../Support/ScratchDir.h"
#include "../Support/WorldFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Runs lairs in a small world and checks when they spawn, what stops them, and how the links
// between a lair, its detector and its monsters end. MakeLair sets up a lair with one monster
// template, Step advances the world by kStep seconds, and StepsUntilSpawn repeats Step until the
// lair's living count changes. Many tests read the count twice, from the lair and from the scene
// through Monsters, so that the two must agree. Expected times follow group size over rate: 2
// monsters at rate 1.0 make a period of about 2 s.
const float kStep = 0.05f;

class CLairTest : public WorldFixture
{
protected:
    CLairTest() : WorldFixture(64, 64) {}

    void SetUp() override
    {
        WorldFixture::SetUp();
        // A fixed seed makes whatever draws on CRand, spawn times included, repeat from run to
        // run.
        CRand::GetSingleton()->Seed(7);
        mTemplate = mDir.Write("slime.xml", "<root type=\"enemy\"><radius min=\"0.4\" max=\"0.6\"/></root>");
    }

    void TearDown() override
    {
        // The map manager outlives the test, so a map set by one test would otherwise bring its
        // cap into the next.
        Map::CMapManager::GetSingleton()->SetCurrentMap(nullptr);
        WorldFixture::TearDown();
        System::Resource::CResourceManager::GetSingleton()->DropResource(mTemplate);
    }

    // The spawn point is position plus offset: (20, 20) + (0, 2) = (20, 22). Ready comes last,
    // once everything is set.
    CLair* MakeLair(int limit, int group, float rate)
    {
        CLair* lair = mManager->CreateLair(L"");
        lair->SetCategory(PHYSICAL_LAIR);
        lair->SetPosition(sf::Vector2f(20.0f, 20.0f), true);
        lair->SetSpawnOffset(sf::Vector2f(0.0f, 2.0f));
        lair->SetSpawnLimit(limit);
        lair->SetGroupSize(group);
        lair->SetSpawnRate(rate);
        lair->AddEnemyType(mTemplate);
        lair->Ready();
        return lair;
    }

    // One logic step as the game runs it; what the lair made walks off its spawn point.
    void Step(CLair* lair, bool clearSpawnPoint = true)
    {
        mManager->FrameStarted(kStep);
        mScene->UpdateScene();
        CLogic::UpdatePhysicals(kStep);
        if (!clearSpawnPoint)
            return;
        // Each spawnee is moved once, to a place of its own far from the spawn point: the first to
        // x 5, the second to x 6, both at y 50.
        for (CEnemy* enemy : lair->GetSpawnees())
            if (std::find(mMoved.begin(), mMoved.end(), enemy) == mMoved.end()) {
                enemy->SetPosition(sf::Vector2f(5.0f + static_cast<float>(mMoved.size()), 50.0f), true);
                mMoved.push_back(enemy);
            }
    }

    // Steps until the living count changes; the time it took, or -1 past the limit.
    float StepsUntilSpawn(CLair* lair, float limit = 30.0f)
    {
        const int before = lair->GetLivingCount();
        // t includes the step being run, so a spawn in the first step returns 0.05 and not 0.
        // Callers can therefore take above zero as a change and below zero as a timeout.
        for (float t = kStep; t <= limit; t += kStep) {
            Step(lair);
            // A loss during the wait would end it too, since the count is compared for any change.
            if (lair->GetLivingCount() != before)
                return t;
        }
        return -1.0f;
    }

    // The scene index counts when it files its nodes.
    int Monsters()
    {
        mScene->UpdateScene();
        return mScene->GetPhysicalCount(PHYSICAL_MONSTER);
    }

    ScratchDir mDir;
    std::string mTemplate;
    std::vector<CEnemy*> mMoved;
};

TEST_F(CLairTest, GroupsComeOnConsecutiveStepsAtTheRate)
{
    CLair* lair = MakeLair(3, 2, 1.0f);
    const float first = StepsUntilSpawn(lair);
    // The window is 1.5 to 2.5 s around the 2 s period, widened by one step because a spawn is
    // only noticed at the end of a step.
    EXPECT_GE(first, 1.5f - kStep);
    EXPECT_LE(first, 2.5f + kStep);
    // A group comes one member per step, so the second is still owed here.
    EXPECT_EQ(lair->GetGroupRemaining(), 1);
    Step(lair);
    EXPECT_EQ(lair->GetLivingCount(), 2);
    EXPECT_EQ(lair->GetGroupRemaining(), 0);

    const float third = StepsUntilSpawn(lair);
    EXPECT_GE(third, 1.5f - kStep);
    EXPECT_LE(third, 2.5f + kStep);
    EXPECT_EQ(lair->GetLivingCount(), 3);
    // Full: the second member of this group waits.
    for (int i = 0; i < 100; ++i)
        Step(lair);
    EXPECT_EQ(lair->GetLivingCount(), 3);
    EXPECT_EQ(lair->GetGroupRemaining(), 1);
    EXPECT_EQ(Monsters(), 3);
    for (CEnemy* enemy : lair->GetSpawnees())
        EXPECT_EQ(enemy->GetLair(), lair);
}

TEST_F(CLairTest, ALossIsRefilledByTheWaitingMemberAtTheNextStep)
{
    CLair* lair = MakeLair(3, 2, 1.0f);
    // A timeout returns -1 and fails the assertion, which ends the test instead of looping for
    // ever.
    while (lair->GetLivingCount() < 3)
        ASSERT_GT(StepsUntilSpawn(lair), 0.0f);
    ASSERT_EQ(lair->GetGroupRemaining(), 1);
    mManager->DestroyPhysical(lair->GetSpawnees().front());
    // The loss is counted at once, before another step runs.
    EXPECT_EQ(lair->GetLivingCount(), 2);
    EXPECT_EQ(lair->GetSpawnees().size(), 2u);
    // One step is enough because the second group still owed a member; no new period has to pass.
    Step(lair);
    EXPECT_EQ(lair->GetLivingCount(), 3);
    EXPECT_EQ(lair->GetGroupRemaining(), 0);
    EXPECT_EQ(Monsters(), 3);
}

TEST_F(CLairTest, WithNoMemberWaitingTheNextGroupComesAfterItsWholePeriod)
{
    CLair* lair = MakeLair(2, 2, 1.0f);
    while (lair->GetLivingCount() < 2)
        ASSERT_GT(StepsUntilSpawn(lair), 0.0f);
    // 100 steps are 5 s, more than two periods, spent full. That time must not be saved up, or the
    // refill below would come at once.
    for (int i = 0; i < 100; ++i)
        Step(lair);
    mManager->DestroyPhysical(lair->GetSpawnees().front());
    const float refill = StepsUntilSpawn(lair);
    EXPECT_NEAR(refill, 2.0f, 2.0f * kStep);
}

TEST_F(CLairTest, TheMapsCapStopsTheLairWhateverItsOwnLimit)
{
    Map::CMap* map = nullptr;
    StderrCapture captured;
    std::unique_ptr<Map::CMap> owned(map = new Map::CMap());
    captured.Take();
    map->SetMaxLivingMonsters(3);
    Map::CMapManager::GetSingleton()->SetCurrentMap(map);
    Spawn<CEnemy>(PHYSICAL_MONSTER, 40.0f, 40.0f);  // not the lair's, but it counts

    CLair* lair = MakeLair(10, 1, 2.0f);
    // 400 steps are 20 s, time for about 40 groups of one at 0.5 s each. The lair's own limit is
    // 10, so only the cap can hold it at 3 - 1 = 2.
    for (int i = 0; i < 400; ++i)
        Step(lair);
    EXPECT_EQ(lair->GetLivingCount(), 2);
    EXPECT_EQ(Monsters(), 3);
}

TEST_F(CLairTest, ALifetimeCountEndsTheSpawning)
{
    CLair* lair = MakeLair(100, 2, 4.0f);
    lair->SetMonsterCount(5);
    // 600 steps are 30 s, far more than needed. The 5 monsters come as 2 + 2 + 1, so the count
    // cuts the last group short.
    for (int i = 0; i < 600; ++i)
        Step(lair);
    EXPECT_EQ(lair->GetLivingCount(), 5);
    EXPECT_EQ(lair->GetMonsterCount(), 0);
    EXPECT_EQ(Monsters(), 5);
}

TEST_F(CLairTest, SomeoneOnTheSpawnPointHoldsTheGroupBack)
{
    CLair* lair = MakeLair(5, 2, 1.0f);
    // About 0.22 from the spawn point at (20, 22), well inside the player's circle of 0.5.
    CPhysical* player = Spawn(PHYSICAL_PLAYER, 20.2f, 22.1f);
    player->SetBoundingCircle(0.5f);
    for (int i = 0; i < 200; ++i)
        Step(lair);
    EXPECT_EQ(lair->GetLivingCount(), 0);
    EXPECT_TRUE(lair->GetDetector()->WasTouchedLastStep());

    player->SetPosition(sf::Vector2f(40.0f, 40.0f), true);
    // The group has long been due, so it must start within two steps of the player leaving, not
    // after another period.
    EXPECT_GT(StepsUntilSpawn(lair, 2.0f * kStep), 0.0f);
    Step(lair);
    EXPECT_EQ(lair->GetLivingCount(), 2);
}

TEST_F(CLairTest, ADeadLairTakesItsDetectorAndLeavesItsMonsters)
{
    CLair* lair = MakeLair(3, 1, 2.0f);
    ASSERT_GT(StepsUntilSpawn(lair), 0.0f);
    CEnemy* monster = lair->GetSpawnees().front();
    CDetector* detector = lair->GetDetector();
    ASSERT_NE(detector, nullptr);
    mManager->DestroyPhysical(lair);
    // The detector is marked but not yet deleted, so the pointer taken earlier can still be read
    // here.
    EXPECT_TRUE(detector->IsMarkedForDelete());
    EXPECT_EQ(monster->GetLair(), nullptr);
    // A frame of no length lets the manager remove what is marked without any spawn time passing.
    mManager->FrameStarted(0.0f);
    EXPECT_EQ(Monsters(), 1);
    // The monster's end no longer reaches the lair.
    mManager->DestroyPhysical(monster);
    EXPECT_EQ(Monsters(), 0);
}

TEST_F(CLairTest, ALairWithoutItsDetectorStopsSpawning)
{
    CLair* lair = MakeLair(3, 1, 2.0f);
    mManager->DestroyPhysical(lair->GetDetector());
    EXPECT_EQ(lair->GetDetector(), nullptr);
    // 5 s would hold about ten periods of 0.5 s, so the negative result means that nothing came.
    EXPECT_LT(StepsUntilSpawn(lair, 5.0f), 0.0f);
}

TEST_F(CLairTest, AMonsterTemplateThatIsGoneIsNamedAndNothingSpawns)
{
    CLair* lair = MakeLair(3, 1, 2.0f);
    lair->AddEnemyType(mDir / "missing.xml");
    EXPECT_EQ(lair->GetEnemyTypes().size(), 1u);

    // The cache lets the template go and the file is gone too.
    System::Resource::CResourceManager::GetSingleton()->DropResource(mTemplate);
    // Both removals are needed: a cached template could still be used, and a file on disk could be
    // loaded again.
    std::filesystem::remove(mTemplate);
    StderrCapture captured;
    const float spawned = StepsUntilSpawn(lair, 3.0f);
    const std::string printed = captured.Take();
    EXPECT_LT(spawned, 0.0f);
    EXPECT_NE(printed.find("WARNING"), std::string::npos);
    EXPECT_NE(printed.find(mTemplate), std::string::npos);
    EXPECT_EQ(lair->GetLivingCount(), 0);
    EXPECT_EQ(Monsters(), 0);
}

TEST_F(CLairTest, RemovingASpawneeReportsTheCountAndAdoptionCounts)
{
    CLair* lair = MakeLair(3, 1, 2.0f);
    CEnemy* stray = Spawn<CEnemy>(PHYSICAL_MONSTER, 30.0f, 30.0f);
    lair->RegisterMonsterAsSpawned(stray);
    EXPECT_EQ(lair->GetLivingCount(), 1);
    EXPECT_EQ(stray->GetLair(), lair);
    mManager->DestroyPhysical(stray);
    EXPECT_EQ(lair->GetLivingCount(), 0);
    EXPECT_TRUE(lair->GetSpawnees().empty());
}

// The lair and its monsters hold each other through safe links: whichever
// goes first, the other reads it as gone. A monster the lair made without
// counting it (a bare Spawn) forgets the lair as well.
TEST_F(CLairTest, LairAndSpawneesReadEachOtherAsGoneWhicheverGoesFirst)
{
    CLair* lair = MakeLair(3, 1, 2.0f);
    CEnemy* counted = Spawn<CEnemy>(PHYSICAL_MONSTER, 30.0f, 30.0f);
    lair->RegisterMonsterAsSpawned(counted);
    CEnemy* uncounted = lair->Spawn();
    ASSERT_NE(uncounted, nullptr);
    EXPECT_EQ(uncounted->GetLair(), lair);
    mManager->DestroyPhysical(lair);
    EXPECT_EQ(counted->GetLair(), nullptr);
    EXPECT_EQ(uncounted->GetLair(), nullptr);
    // Their ends reach no lair.
    mManager->DestroyPhysical(counted);
    mManager->DestroyPhysical(uncounted);
    EXPECT_EQ(Monsters(), 0);

    lair = MakeLair(3, 1, 2.0f);
    CEnemy* first = Spawn<CEnemy>(PHYSICAL_MONSTER, 30.0f, 30.0f);
    CEnemy* second = Spawn<CEnemy>(PHYSICAL_MONSTER, 34.0f, 30.0f);
    lair->RegisterMonsterAsSpawned(first);
    lair->RegisterMonsterAsSpawned(second);
    mManager->DestroyPhysical(first);
    EXPECT_EQ(lair->GetSpawnees(), std::vector<CEnemy*>{second});
    EXPECT_EQ(lair->GetLivingCount(), 1);
    // Losing the detector must not cut the links to the monsters the lair already holds.
    mManager->DestroyPhysical(lair->GetDetector());
    EXPECT_EQ(lair->GetDetector(), nullptr);
    EXPECT_EQ(second->GetLair(), lair);
    Step(lair);
    EXPECT_EQ(lair->GetSpawnees(), std::vector<CEnemy*>{second});
}

}  // namespace

// A lair that names itself, or another lair, as its monster would make lairs
// without end. Each is refused once, with its line; the real monster stays.
TEST_F(CLairTest, LairsAreNeverTheMonstersOfALair)
{
    // The path is worked out before the file is written, because the file's own text has to name
    // it.
    const std::string self = mDir / "self-lair.xml";
    const std::string other = mDir.Write("other-lair.xml", "<root type=\"lair\"><monster filename=\"" + mTemplate +
                                                               "\"/></root>");
    mDir.Write("self-lair.xml", "<root type=\"lair\"><monster filename=\"" + self + "\"/><monster filename=\"" +
                                    other + "\"/><monster filename=\"" + mTemplate + "\"/></root>");
    System::Resource::CResourceManager* cache = System::Resource::CResourceManager::GetSingleton();
    CLair* lair = nullptr;
    // Loading and creating are captured together: the self reference is reported under the
    // template's path, the other lair under the new lair's name, nest.
    const std::string err = StderrOf([&] {
        if (CPhysicalTemplate* lairTemplate = cache->GetPhysicalTemplate(self))
            lair = dynamic_cast<CLair*>(lairTemplate->Create(L"nest"));
    });
    ASSERT_NE(lair, nullptr);
    EXPECT_NE(err.find("ERROR: lair " + self + " names itself as its monster; that monster is left out"),
              std::string::npos);
    EXPECT_NE(err.find("ERROR: lair nest: " + other + " is a lair, not a monster; it is not spawned"),
              std::string::npos);
    EXPECT_EQ(lair->GetEnemyTypes(), std::vector<std::string>{mTemplate});
    // TearDown drops only mTemplate, so the two lair templates are dropped here.
    cache->DropResource(self);
    cache->DropResource(other);
}
