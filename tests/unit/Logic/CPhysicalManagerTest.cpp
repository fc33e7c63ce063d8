// The object manager: generated identifiers, the index list, lookups, at-once
// and deferred deletion, and deletion asked for in the middle of a pass.
#include "Logic/CPhysicalManager.h"

#include "Logic/CActor.h"
#include "Logic/CBullet.h"
#include "Logic/CDetector.h"
#include "Logic/CEnemy.h"
#include "Logic/CLair.h"
#include "Logic/CNPC.h"
#include "Logic/CPlayer.h"
#include "Logic/Loots/CLoot.h"
#include "Logic/MapObjects/CDoor.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Logic/MapObjects/CHook.h"
#include "Logic/MapObjects/CObstacle.h"
#include "Logic/MapObjects/CWall.h"
#include "SceneManager/CSceneNode.h"
#include "../Support/WorldFixture.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// An object whose update runs whatever the test gives it.
class CScriptedPhysical : public CPhysical
{
public:
    explicit CScriptedPhysical(const std::wstring& id) : CPhysical(id) {}
    // Runs the hook while the manager is deleting the object, so a test can note the moment of
    // deletion or ask the manager for another one in the middle of it.
    ~CScriptedPhysical() override
    {
        if (onDestroy)
            onDestroy();
    }
    void Update(float step) override
    {
        // Counted before the hook runs, so a hook that reads updates already sees the current
        // call: 1 during the first step.
        ++updates;
        if (onUpdate)
            onUpdate(this);
        // The base update comes after the hook on purpose. An object that has just asked for its
        // own deletion still goes through it, and would work on freed memory if the deletion were
        // carried out at once.
        CPhysical::Update(step);
    }

    std::function<void(CScriptedPhysical*)> onUpdate;
    std::function<void()> onDestroy;
    int updates = 0;
};

// The logic's object step: the count is read again after every call.
void RunObjectStep(CPhysicalManager* manager)
{
    // The scope lives until the function returns. Deletions asked for during the loop wait for its
    // end, so callers see their result right after RunObjectStep.
    CPhysicalManager::CPassScope pass;
    // Walked by index and not by iterator, because an update may create objects and a growing
    // vector would leave iterators invalid.
    for (size_t i = 0; i < manager->GetPhysicals().size(); ++i)
        manager->GetPhysicals()[i]->Update(0.025f);
}

// Builds the name the manager is expected to generate: stem physical and 7 give physical7.
std::wstring Id(const std::wstring& stem, long long n)
{
    return stem + std::to_wstring(n);
}

class CPhysicalManagerTest : public WorldFixture
{
protected:
    // Each object stores its own place in the list. Deletion moves objects about, so the stored
    // number has to be compared with the real position after every change.
    bool IndicesMatchList() const
    {
        for (size_t i = 0; i < mManager->GetPhysicals().size(); ++i)
            if (mManager->GetPhysicals()[i]->GetManagerIndex() != static_cast<int>(i))
                return false;
        return true;
    }
};

TEST_F(CPhysicalManagerTest, TakenNamesAreReplacedByTheCounterWhichSkipsTakenValues)
{
    // The counter is static and earlier tests have moved it on, so the expected names are counted
    // from its present value. With n at 10, the second orc becomes physical10. The third asks for
    // that name, finds it taken and gets physical11, and the fourth likewise gets physical12.
    const long long n = CPhysicalManager::GetIdCounter();
    CPhysical* first = mManager->CreatePhysical(L"orc");
    CPhysical* second = mManager->CreatePhysical(L"orc");
    CPhysical* third = mManager->CreatePhysical(Id(L"physical", n));
    CPhysical* fourth = mManager->CreatePhysical(Id(L"physical", n + 1));
    EXPECT_EQ(first->GetUniqueId(), L"orc");
    EXPECT_EQ(second->GetUniqueId(), Id(L"physical", n));
    EXPECT_EQ(third->GetUniqueId(), Id(L"physical", n + 1));
    EXPECT_EQ(fourth->GetUniqueId(), Id(L"physical", n + 2));
    EXPECT_EQ(mManager->GetPhysicalById(L"orc"), first);
    EXPECT_EQ(mManager->GetPhysicalById(Id(L"physical", n + 2)), fourth);
    EXPECT_EQ(mManager->GetNamedPhysicals().size(), 4u);
}

TEST_F(CPhysicalManagerTest, GeneratedNamesAreNeverReusedAcrossClear)
{
    std::set<std::wstring> seen;
    for (int round = 0; round < 3; ++round) {
        // After Clear the name twin is free again, so the first object of each round keeps it and
        // the second one needs a generated name.
        mManager->CreatePhysical(L"twin");
        const std::wstring generated = mManager->CreatePhysical(L"twin")->GetUniqueId();
        // The insertion reports false for a name already in the set, so a counter that went back
        // to its start on Clear would fail in the second round.
        EXPECT_TRUE(seen.insert(generated).second) << generated;
        mManager->Clear(true);
        EXPECT_TRUE(mManager->GetNamedPhysicals().empty());
    }
}

TEST_F(CPhysicalManagerTest, UnnamedObjectsAreOnlyInTheList)
{
    const long long n = CPhysicalManager::GetIdCounter();
    CPhysical* a = mManager->CreatePhysical(L"");
    CPhysical* b = mManager->CreatePhysical(L"");
    EXPECT_EQ(a->GetUniqueId(), L"");
    EXPECT_EQ(b->GetUniqueId(), L"");
    EXPECT_TRUE(mManager->GetNamedPhysicals().empty());
    // Several objects can have the empty name at once, so it is not filed and looking it up finds
    // nothing, though both objects are in the list.
    EXPECT_EQ(mManager->GetPhysicalById(L""), nullptr);
    EXPECT_EQ(mManager->GetPhysicals(), (CPhysicalManager::Physicals{a, b}));
    // An empty name is not a clash, so no number is spent on it.
    EXPECT_EQ(CPhysicalManager::GetIdCounter(), n);
}

// Kinds whose constructor makes another object under the reserved name.
class CGreedyPhysical : public CPhysical
{
public:
    explicit CGreedyPhysical(const std::wstring& id) : CPhysical(id)
    {
        // During construction the name is already in the map but has no object yet: count gives 1
        // while the lookup gives null.
        seenWhileBuilt = CPhysicalManager::GetSingleton()->GetNamedPhysicals().count(id) == 1 &&
                         !CPhysicalManager::GetSingleton()->GetPhysicalById(id);
        // Asks for the very name its parent is being built under. Because that name is reserved,
        // the child has to receive a generated one.
        child = CPhysicalManager::GetSingleton()->CreatePhysical(id);
    }
    bool seenWhileBuilt = false;
    CPhysical* child = nullptr;
};

TEST_F(CPhysicalManagerTest, TheNameIsReservedWhileTheObjectIsBuilt)
{
    CGreedyPhysical* greedy = mManager->Create<CGreedyPhysical>(L"boss");
    EXPECT_TRUE(greedy->seenWhileBuilt);
    EXPECT_NE(greedy->child->GetUniqueId(), L"boss");
    EXPECT_EQ(mManager->GetPhysicalById(L"boss"), greedy);
    // The child is complete and filed before its parent's constructor returns, so it has index 0
    // and the parent, filed afterwards, has 1.
    EXPECT_EQ(greedy->GetManagerIndex(), 1);
    EXPECT_EQ(greedy->child->GetManagerIndex(), 0);
}

TEST_F(CPhysicalManagerTest, EveryWrapperMakesItsKindAndFilesIt)
{
    // A braced list is evaluated from left to right, so the objects are created in the order in
    // which they stand here and can be compared with the manager's list directly.
    std::vector<CPhysical*> made = {
        mManager->CreatePhysical(L""), mManager->CreateObstacle(L""), mManager->CreateRegion(L""),
        mManager->CreateWall(L""),     mManager->CreateLoot(L""),     mManager->CreateNPC(L""),
        mManager->CreateDoor(L""),     mManager->CreateBullet(L""),   mManager->CreateHook(L""),
        mManager->CreateActor(L""),    mManager->CreateLair(L""),     mManager->CreateEnemy(L""),
        mManager->CreatePlayer(L""),   mManager->CreateDetector(L""),
    };
    // The lair's constructor makes its spawn-point detector just before it.
    made.insert(made.begin() + 10, mManager->GetPhysicals()[10]);
    // The insertion shifts what follows: the detector of the lair is at 10, the lair itself at 11,
    // the enemy at 12, the player at 13 and the separate detector at 14.
    EXPECT_NE(dynamic_cast<CDetector*>(made[10]), nullptr);
    EXPECT_EQ(mManager->GetPhysicals(), made);
    EXPECT_TRUE(IndicesMatchList());
    EXPECT_NE(dynamic_cast<CPlayer*>(made[13]), nullptr);
    EXPECT_NE(dynamic_cast<CDetector*>(made[14]), nullptr);
    // Index 9 is the actor, which wants a shadow; index 0 is the plain object, which does not.
    EXPECT_TRUE(made[9]->GetShadowWanted());
    EXPECT_FALSE(made[0]->GetShadowWanted());
    int visible = 0, total = 0;
    mScene->SceneStats(visible, total);
    // Fourteen wrappers plus the lair's extra detector make 15 entries in the scene, and Clear has
    // to take all of them out again.
    EXPECT_EQ(total, 15);
    mManager->Clear(true);
    mScene->SceneStats(visible, total);
    EXPECT_EQ(total, 0);
}

TEST_F(CPhysicalManagerTest, DeletingTheFirstMovesTheLastIntoItsPlace)
{
    CPhysical* first = mManager->CreatePhysical(L"first");
    CPhysical* second = mManager->CreatePhysical(L"second");
    CPhysical* third = mManager->CreatePhysical(L"third");
    // The gap is filled with the last object instead of shifting the rest: first, second, third
    // becomes third, second. The moved object must get its new index, which IndicesMatchList
    // checks.
    mManager->DestroyPhysical(first);
    EXPECT_EQ(mManager->GetPhysicals(), (CPhysicalManager::Physicals{third, second}));
    EXPECT_TRUE(IndicesMatchList());
    EXPECT_EQ(mManager->GetPhysicalById(L"first"), nullptr);

    mManager->DestroyPhysical(L"third");
    EXPECT_EQ(mManager->GetPhysicals(), (CPhysicalManager::Physicals{second}));
    EXPECT_TRUE(IndicesMatchList());
    // An unknown name and a null pointer are both accepted and change nothing.
    mManager->DestroyPhysical(L"nobody");
    mManager->DestroyPhysical(static_cast<CPhysical*>(nullptr));
    EXPECT_EQ(mManager->GetPhysicals().size(), 1u);
}

TEST_F(CPhysicalManagerTest, ClearWithoutNowLeavesDeletionToTheFrameStep)
{
    mManager->CreatePhysical(L"a");
    mManager->CreatePhysical(L"");
    mManager->Clear(false);
    // Clear(false) only marks the objects, so both are still listed until the frame step deletes
    // them and empties the name map too.
    EXPECT_EQ(mManager->GetPhysicals().size(), 2u);
    EXPECT_TRUE(mManager->GetPhysicals()[1]->IsMarkedForDelete());
    mManager->FrameStarted(0.025f);
    EXPECT_TRUE(mManager->GetPhysicals().empty());
    EXPECT_TRUE(mManager->GetNamedPhysicals().empty());
}

TEST_F(CPhysicalManagerTest, FrameStepDeletesOnlyMarkedObjects)
{
    CPhysical* kept = mManager->CreatePhysical(L"kept");
    // Kill and MarkForDelete both lead to deletion at the next frame step, for named and unnamed
    // objects alike.
    mManager->CreatePhysical(L"killed")->Kill();
    mManager->CreatePhysical(L"")->MarkForDelete();
    mManager->FrameStarted(0.025f);
    EXPECT_EQ(mManager->GetPhysicals(), (CPhysicalManager::Physicals{kept}));
    EXPECT_EQ(mManager->GetPhysicalById(L"killed"), nullptr);
}

TEST_F(CPhysicalManagerTest, KeepsDeletingOnlyWhileFrozen)
{
    // Of these pause variants only EPV_FROZEN lets the manager go on with its frame step, so
    // marked objects still disappear while the game is frozen.
    const std::pair<EPauseVariant, bool> cases[] = {
        {EPV_PAUSED, false}, {EPV_CONSOLE, false}, {EPV_FROZEN, true}, {EPV_PAUSE_MENU, false}, {EPV_LOADING, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mManager->FramesDuringPause(c.first), c.second) << c.first;
}

TEST_F(CPhysicalManagerTest, AnObjectThatDestroysItselfDuringTheStepIsDeletedWhenTheStepEnds)
{
    CScriptedPhysical* self = mManager->Create<CScriptedPhysical>(L"self");
    CScriptedPhysical* after = mManager->Create<CScriptedPhysical>(L"after");
    bool stillThereAfterDestroy = false;
    self->onUpdate = [&](CScriptedPhysical* me) {
        mManager->DestroyPhysical(me->GetUniqueId());
        // The rest of its own update still runs on a live object.
        stillThereAfterDestroy = mManager->GetPhysicalById(L"self") == me && me->GetManagerIndex() == 0;
    };
    RunObjectStep(mManager);
    EXPECT_TRUE(stillThereAfterDestroy);
    // No object of the walk was skipped by the list shrinking under it.
    EXPECT_EQ(after->updates, 1);
    EXPECT_EQ(mManager->GetPhysicals(), (CPhysicalManager::Physicals{after}));
    EXPECT_EQ(mManager->GetPhysicalById(L"self"), nullptr);
    EXPECT_TRUE(IndicesMatchList());
}

TEST_F(CPhysicalManagerTest, AnObjectThatDestroysItsNeighboursDuringTheStepLeavesThemAliveUntilItEnds)
{
    CScriptedPhysical* killer = mManager->Create<CScriptedPhysical>(L"killer");
    CScriptedPhysical* next = mManager->Create<CScriptedPhysical>(L"next");
    CScriptedPhysical* last = mManager->Create<CScriptedPhysical>(L"last");
    // Stands last in the list, behind the two that are destroyed. Had they been removed at once it
    // would have moved forward, and the walk might have passed it by.
    CScriptedPhysical* bystander = mManager->Create<CScriptedPhysical>(L"");
    int destroyed = 0;
    next->onDestroy = [&] { ++destroyed; };
    last->onDestroy = [&] { ++destroyed; };
    killer->onUpdate = [&](CScriptedPhysical*) {
        mManager->DestroyPhysical(L"next");
        mManager->DestroyPhysical(last);
        mManager->DestroyPhysical(last);  // asked twice, deleted once
        // Checked inside the pass, after three requests: no destructor has run yet.
        EXPECT_EQ(destroyed, 0);
    };
    RunObjectStep(mManager);
    EXPECT_EQ(destroyed, 2);
    // Marked or not, the neighbours were stepped by the same walk.
    EXPECT_EQ(bystander->updates, 1);
    // The order is the same whichever of the two is deleted first, because in both cases the
    // bystander ends up in place 1.
    EXPECT_EQ(mManager->GetPhysicals(), (CPhysicalManager::Physicals{killer, bystander}));
    EXPECT_TRUE(IndicesMatchList());
}

TEST_F(CPhysicalManagerTest, ClearingEverythingDuringTheStepWaitsForItsEnd)
{
    CScriptedPhysical* first = mManager->Create<CScriptedPhysical>(L"");
    CScriptedPhysical* second = mManager->Create<CScriptedPhysical>(L"");
    int secondUpdates = 0;
    // Clear(true) means at once, yet inside a pass it has to wait as well, or the loop would go on
    // over deleted objects.
    first->onUpdate = [&](CScriptedPhysical*) { mManager->Clear(true); };
    // The count is copied into a local because second no longer exists when it is checked.
    second->onUpdate = [&](CScriptedPhysical* me) { secondUpdates = me->updates; };
    RunObjectStep(mManager);
    EXPECT_EQ(secondUpdates, 1);
    EXPECT_TRUE(mManager->GetPhysicals().empty());
}

TEST_F(CPhysicalManagerTest, ObjectsSpawnedDuringTheStepAreSteppedAndSurviveIt)
{
    CScriptedPhysical* spawner = mManager->Create<CScriptedPhysical>(L"");
    CScriptedPhysical* child = nullptr;
    spawner->onUpdate = [&](CScriptedPhysical*) {
        child = mManager->Create<CScriptedPhysical>(L"child");
        // The spawner leaves in the same step in which its child arrives. The child is appended,
        // is reached by the same walk and so has one update, and takes index 0 once the spawner is
        // gone.
        mManager->DestroyPhysical(spawner);
    };
    RunObjectStep(mManager);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->updates, 1);
    EXPECT_EQ(mManager->GetPhysicals(), (CPhysicalManager::Physicals{child}));
    EXPECT_TRUE(IndicesMatchList());
}

TEST_F(CPhysicalManagerTest, NestedPassesDeleteOnlyWhenTheOutermostEnds)
{
    CPhysical* victim = mManager->CreatePhysical(L"victim");
    {
        CPhysicalManager::CPassScope outer;
        {
            CPhysicalManager::CPassScope inner;
            mManager->DestroyPhysical(victim);
        }
        // The inner scope has closed, but the outer one is still open, so the victim is still
        // listed. Deleting at the inner end would pull objects from under the outer walk.
        EXPECT_EQ(mManager->GetPhysicalById(L"victim"), victim);
        EXPECT_TRUE(mManager->IsInPass());
    }
    EXPECT_FALSE(mManager->IsInPass());
    EXPECT_TRUE(mManager->GetPhysicals().empty());
}

TEST_F(CPhysicalManagerTest, ADestructorThatAsksForADeletionOnlyMarksTheObject)
{
    CScriptedPhysical* owner = mManager->Create<CScriptedPhysical>(L"owner");
    CPhysical* summon = mManager->CreatePhysical(L"summon");
    // Asks for a second deletion while the first is under way. The list is being changed at that
    // moment, so the manager only marks summon and leaves it for the next frame step.
    owner->onDestroy = [&] { mManager->DestroyPhysical(L"summon"); };
    mManager->DestroyPhysical(owner);
    ASSERT_EQ(mManager->GetPhysicals(), (CPhysicalManager::Physicals{summon}));
    EXPECT_TRUE(summon->IsMarkedForDelete());
    // The length of the step does not matter for deletion; zero will do.
    mManager->FrameStarted(0.0f);
    EXPECT_TRUE(mManager->GetPhysicals().empty());
}

TEST_F(CPhysicalManagerTest, AFrameStepDuringAPassIsPutOffToItsEnd)
{
    CPhysical* marked = mManager->CreatePhysical(L"");
    marked->MarkForDelete();
    {
        CPhysicalManager::CPassScope pass;
        // The object is already marked, but inside the pass it has to stay listed. It goes when
        // the scope closes, with no further call.
        mScene->ClearScene();
        EXPECT_EQ(mManager->GetPhysicals().size(), 1u);
    }
    EXPECT_TRUE(mManager->GetPhysicals().empty());
}

}  // namespace
