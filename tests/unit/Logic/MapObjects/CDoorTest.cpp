/*
 * Checks when a door opens and closes, which animation it shows, and when its opening effect runs.
 * Each Update asks the condition and moves the door to match, unless SetOpened has fixed its
 * state. The effect belongs to the change from closed to open, so it does not run when the first
 * Update finds the door open, nor on later steps while it stays open.
 */
#include "Logic/CEnemy.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/MapObjects/CDoor.h"
#include "Rendering/Animations/SAnimation.h"
#include "../EffectProbe.h"
#include "../../Support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

class CDoorTest : public WorldFixture
{
protected:
    // Holds once the object named "keeper" is dead.
    void SetUp() override
    {
        WorldFixture::SetUp();
        mCondition.LoadConsoleFriendly("is;killed;keeper");
    }

    // The two animations are empty fixture members; tests compare only their addresses, to see
    // which one the door has picked.
    CDoor* Door()
    {
        CDoor* door = mManager->CreateDoor(L"gate");
        door->SetAnimation(CDoor::dsOpen, &mOpen);
        door->SetAnimation(CDoor::dsClosed, &mClosed);
        return door;
    }

    CCondition mCondition;
    SAnimation mOpen;
    SAnimation mClosed;
};

}  // namespace

TEST_F(CDoorTest, FollowsItsConditionAndPerformsTheEffectOnEveryOpening)
{
    EffectProbe probe;
    CDoor* door = Door();
    door->SetCondition(&mCondition);
    door->SetOnOpened(probe.Handle());
    CEnemy* keeper = mManager->CreateEnemy(L"keeper");

    door->Update(0.025f);
    EXPECT_FALSE(door->LetThrough());
    EXPECT_EQ(door->GetAnimation(), &mClosed);
    EXPECT_TRUE(probe.Calls().empty());

    // The mark alone satisfies the condition: the door opens on its next Update, without a frame
    // step of the manager.
    keeper->MarkForDelete();
    door->Update(0.025f);
    EXPECT_TRUE(door->LetThrough());
    EXPECT_EQ(door->GetAnimation(), &mOpen);
    EXPECT_EQ(probe.Calls().size(), 1u);
    door->Update(0.025f);
    EXPECT_EQ(probe.Calls().size(), 1u);

    // The door was given the handle of a probe local to this test, so it is removed while that
    // probe still exists.
    mManager->Clear(true);
}

TEST_F(CDoorTest, ClosesWhenTheConditionFailsAndOpensAgainWithTheEffect)
{
    EffectProbe probe;
    CDoor* door = Door();
    CCondition open;
    open.LoadConsoleFriendly("isnt;killed;keeper");
    door->SetCondition(&open);
    door->SetOnOpened(probe.Handle());
    // Open at its first step: no effect, as if it had been placed open.
    door->Update(0.025f);
    EXPECT_TRUE(door->LetThrough());
    EXPECT_TRUE(probe.Calls().empty());

    // A keeper that is marked for deletion counts as killed, so the "isnt" condition that held
    // until now fails and the door closes.
    CEnemy* keeper = mManager->CreateEnemy(L"keeper");
    keeper->MarkForDelete();
    door->Update(0.025f);
    EXPECT_FALSE(door->LetThrough());
    mManager->Clear(true);
    door = nullptr;

    CDoor* again = Door();
    again->SetCondition(&mCondition);
    again->SetOnOpened(probe.Handle());
    // This first step finds the door closed, so the later opening is a real change and performs
    // the effect once.
    again->Update(0.025f);
    CEnemy* second = mManager->CreateEnemy(L"keeper");
    again->Update(0.025f);
    EXPECT_FALSE(again->LetThrough());
    second->MarkForDelete();
    again->Update(0.025f);
    EXPECT_TRUE(again->LetThrough());
    EXPECT_EQ(probe.Calls().size(), 1u);
}

TEST_F(CDoorTest, ASetStateIgnoresTheConditionUntilAutomaticAgain)
{
    CDoor* door = Door();
    door->SetCondition(&mCondition);
    // No keeper has been killed, so the condition alone would keep the door closed; it takes over
    // again after SetOpenedAuto.
    door->SetOpened(true);
    door->Update(0.025f);
    EXPECT_TRUE(door->LetThrough());
    EXPECT_FALSE(door->FollowsCondition());
    door->SetOpenedAuto();
    door->Update(0.025f);
    EXPECT_FALSE(door->LetThrough());
}

TEST_F(CDoorTest, WithoutAConditionKeepsItsState)
{
    CDoor* door = Door();
    EXPECT_EQ(door->GetZIndex(), CDoor::DOOR_Z_INDEX);
    door->Update(0.025f);
    EXPECT_FALSE(door->GetOpened());
    EXPECT_EQ(door->GetAnimation(), &mClosed);
}
