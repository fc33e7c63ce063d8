// The record of summoned actors: groups by summoner, replacement of a group,
// actors that died meanwhile, and dismissal of everything with the owner.
#include "Logic/Abilities/CSummonContainer.h"

#include "../../Support/StderrCapture.h"
#include "Logic/Abilities/CSummoner.h"
#include "Logic/CEnemy.h"
#include "../../Support/WorldFixture.h"

#include <string>
#include <vector>

namespace {

// The two summoners are never loaded. The container gets only their addresses, as keys that tell
// the groups apart.
class CSummonContainerTest : public WorldFixture
{
protected:
    CActor* Make() { return Spawn<CEnemy>(PHYSICAL_MONSTER, 3.0f, 3.0f); }

    // The safe pointers read null once their actor is gone, so a test can keep a group across
    // FrameStarted and still look at it.
    std::vector<Memory::CSafePtr<CActor>> Group(int size)
    {
        std::vector<Memory::CSafePtr<CActor>> group;
        for (int i = 0; i < size; ++i)
            group.emplace_back(Make());
        return group;
    }

    // Counts actors that still exist and are marked. One that has already been deleted reads null
    // and adds nothing.
    static int Marked(const std::vector<Memory::CSafePtr<CActor>>& group)
    {
        int marked = 0;
        for (CActor* actor : group)
            marked += actor && actor->IsMarkedForDelete() ? 1 : 0;
        return marked;
    }

    CSummoner mFirst;
    CSummoner mSecond;
};

TEST_F(CSummonContainerTest, ASummonerSecondGroupDismissesItsFirstAndNoOtherGroup)
{
    CSummonContainer container(Make());
    const auto first = Group(2);
    const auto other = Group(1);
    const auto second = Group(3);
    container.RegisteredSummoned(first, &mFirst, 5.0f);
    container.RegisteredSummoned(other, &mSecond, 7.0f);
    container.RegisteredSummoned(second, &mFirst, 9.0f);

    // Dismissal only marks the actors. They exist until the manager's next frame, which is why the
    // old group can still be asked.
    EXPECT_EQ(Marked(first), 2);
    EXPECT_EQ(Marked(other), 0);
    EXPECT_EQ(Marked(second), 0);
    // One record of the other summoner plus three new ones; the two dismissed records are gone at
    // once.
    ASSERT_EQ(container.GetSummoned().size(), 4u);
    int ofFirst = 0;
    for (const CSummonContainer::SSummonedActor& record : container.GetSummoned()) {
        if (record.mSummoner == &mFirst) {
            ++ofFirst;
            EXPECT_FLOAT_EQ(record.mTtl, 9.0f);
        } else {
            EXPECT_EQ(static_cast<CActor*>(record.mActor), static_cast<CActor*>(other[0]));
            EXPECT_FLOAT_EQ(record.mTtl, 7.0f);
        }
    }
    EXPECT_EQ(ofFirst, 3);
}

TEST_F(CSummonContainerTest, AnEmptyGroupStillDismissesTheEarlierOne)
{
    CSummonContainer container(Make());
    const auto first = Group(2);
    container.RegisteredSummoned(first, &mFirst, 1.0f);
    // An empty group replaces the old one like any other, and leaves no record behind.
    container.RegisteredSummoned({}, &mFirst, 1.0f);
    EXPECT_EQ(Marked(first), 2);
    EXPECT_TRUE(container.GetSummoned().empty());
}

TEST_F(CSummonContainerTest, AnActorThatDiedReadsNullAndIsDroppedWithItsGroup)
{
    CSummonContainer container(Make());
    const auto group = Group(2);
    container.RegisteredSummoned(group, &mFirst, 1.0f);
    group[0]->MarkForDelete();
    // Marked actors are deleted here. The record itself stays, with a null actor, until its group
    // is replaced.
    mManager->FrameStarted(0.0f);
    EXPECT_EQ(static_cast<CActor*>(container.GetSummoned()[0].mActor), nullptr);

    container.RegisteredSummoned({}, &mFirst, 1.0f);
    EXPECT_TRUE(container.GetSummoned().empty());
    // The null record beside it must not keep the surviving member from being dismissed.
    EXPECT_TRUE(group[1]->IsMarkedForDelete());
}

TEST_F(CSummonContainerTest, WithoutASummonerNothingChanges)
{
    CSummonContainer container(Make());
    const auto group = Group(1);
    container.RegisteredSummoned(group, &mFirst, 1.0f);
    // The call is refused before anything changes: the two new actors are not recorded and the
    // existing group is neither replaced nor marked.
    EXPECT_EQ(StderrOf([&] { container.RegisteredSummoned(Group(2), nullptr, 1.0f); }),
              "CSummonContainer::RegisterSummoned: summoner is NULL, aborting\n");
    EXPECT_EQ(container.GetSummoned().size(), 1u);
    EXPECT_EQ(Marked(group), 0);
}

TEST_F(CSummonContainerTest, GoingAwayMarksEveryRecordedActorThatStillExists)
{
    const auto first = Group(2);
    const auto second = Group(1);
    {
        // The inner block ends the container's life while both groups are still held outside, so
        // the effect of its destructor can be seen.
        CSummonContainer container(Make());
        container.RegisteredSummoned(first, &mFirst, 1.0f);
        container.RegisteredSummoned(second, &mSecond, 1.0f);
        // One actor is deleted beforehand, so the destructor meets a null record and has to pass
        // over it.
        first[1]->MarkForDelete();
        mManager->FrameStarted(0.0f);
    }
    EXPECT_EQ(static_cast<CActor*>(first[1]), nullptr);
    EXPECT_TRUE(first[0]->IsMarkedForDelete());
    EXPECT_TRUE(second[0]->IsMarkedForDelete());
}

}  // namespace
