/*
 * Checks map regions that either schedule a switch to another map or perform an effect when
 * someone stands in them. Trigger stands for a hero being inside during a step, and Update lets
 * time pass, so the order and number of these calls decide what counts as a new entry. Map
 * switches are not carried through: the tests read them from the lines the region and the command
 * write to standard error.
 */
#include "../../Support/StderrCapture.h"
#include "Logic/CEnemy.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/Conditions/CConditionManager.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "../EffectProbe.h"
#include "../../Support/WorldFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class CDynamicRegionTest : public WorldFixture
{
protected:
    CDynamicRegion* Exit()
    {
        CDynamicRegion* region = mManager->CreateRegion(L"exit");
        region->SetPosition(sf::Vector2f(5.0f, 5.0f), true);
        region->SetBoundingRect(sf::Vector2f(1.0f, 1.0f));
        return region;
    }

    // The search goes on one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }

    // Regions are given the addresses of these strings, so they are fixture members that last for
    // the whole test body.
    std::string mNextMap = "data/maps/dungeon.xml";
    std::string mEntry = "entry";
};

}  // namespace

TEST_F(CDynamicRegionTest, SchedulesTheSwitchOnceWithinItsCooldown)
{
    CDynamicRegion* region = Exit();
    region->SetNextMap(&mNextMap, &mEntry);
    StderrCapture captured;
    // The three triggers fall at 0, 0.2 and 0.4 s, all before the cooldown has run out, so only
    // the first schedules a switch.
    region->Trigger(nullptr);
    region->Update(0.2f);
    region->Trigger(nullptr);
    region->Update(0.2f);
    region->Trigger(nullptr);
    const std::string once = captured.Take();
    EXPECT_EQ(Count(once, "ScheduleSetMap(data/maps/dungeon.xml, 1, entry)"), 1u) << once;
    EXPECT_EQ(Count(once, "scheduled set map for data/maps/dungeon.xml from region exit"), 1u) << once;

    // Entered again after a step outside it, past its cooldown.
    const std::string again = StderrOf([&] {
        // Together with the 0.4 s above this makes 0.6 s, enough to end the cooldown. The second
        // Update passes without a Trigger before it, which counts as having left the region.
        region->Update(0.2f);
        region->Update(0.025f);
        EXPECT_EQ(region->GetCooldown(), 0.0f);
        region->Trigger(nullptr);
    });
    EXPECT_EQ(Count(again, "ScheduleSetMap("), 1u) << again;
}

// A next map that cannot be read leaves the hero standing in the region; the
// switch, with its loading and its save, is tried once per entry.
TEST_F(CDynamicRegionTest, AHeroStandingInItTriesTheSwitchOncePerEntry)
{
    mNextMap = "data/maps/missing.xml";
    CDynamicRegion* region = Exit();
    region->SetNextMap(&mNextMap, &mEntry);
    // A Trigger follows every Update, so the region never sees a step without someone in it,
    // however long the cooldown has been over.
    const auto stand = [&](int steps) {
        for (int step = 0; step < steps; ++step) {
            region->Update(0.025f);
            region->Trigger(nullptr);
        }
    };
    std::string out = StderrOf([&] { stand(320); });  // 8 s
    EXPECT_EQ(Count(out, "ScheduleSetMap("), 1u) << out;
    out = StderrOf([&] {
        // The first Update still follows the last Trigger of the run above; only the second one
        // has no Trigger before it and ends the stay.
        region->Update(0.025f);
        region->Update(0.025f);  // a step with no one in it
        stand(40);
    });
    EXPECT_EQ(Count(out, "ScheduleSetMap("), 1u) << out;
}

TEST_F(CDynamicRegionTest, WithoutATargetRegionThePlayersStay)
{
    CDynamicRegion* region = Exit();
    region->SetNextMap(&mNextMap, nullptr);
    const std::string out = StderrOf([&] { region->Trigger(nullptr); });
    // A null entry is written as an empty last argument.
    EXPECT_EQ(Count(out, "ScheduleSetMap(data/maps/dungeon.xml, 1, )"), 1u) << out;
}

TEST_F(CDynamicRegionTest, TriggersOnlyWhileItsConditionHolds)
{
    CCondition condition;
    condition.LoadConsoleFriendly("is;killed;keeper");
    CDynamicRegion* region = Exit();
    region->SetNextMap(&mNextMap, &mEntry);
    region->SetCondition(&condition);
    EXPECT_TRUE(condition.IsRegistered());
    CEnemy* keeper = mManager->CreateEnemy(L"keeper");
    StderrCapture captured;
    region->Trigger(nullptr);
    // A refused trigger starts no cooldown, so the region can react as soon as its condition
    // holds.
    EXPECT_EQ(region->GetCooldown(), 0.0f);
    EXPECT_FALSE(region->IsTriggered());
    keeper->MarkForDelete();
    // A registered condition answers what the manager's last poll found.
    CConditionManager::GetSingleton()->FrameStarted(0.025f);
    region->Trigger(nullptr);
    const std::string out = captured.Take();
    EXPECT_EQ(Count(out, "ScheduleSetMap("), 1u) << out;
    EXPECT_TRUE(region->IsTriggered());
    // The condition is local to this test; taking it off the region also ends its registration
    // before it is destroyed.
    region->SetCondition(nullptr);
    EXPECT_FALSE(condition.IsRegistered());
}

TEST_F(CDynamicRegionTest, WithoutATargetMapItPerformsItsEffectEveryHalfSecond)
{
    EffectProbe probe;
    CDynamicRegion* region = Exit();
    region->SetEffectOnEnter(probe.Handle());
    // 40 steps of 0.025 s make one second. Triggers come before updates here, so step 0 acts at 0
    // s and step 20 at 0.5 s, while the one due at 1 s would be step 40, just past the loop.
    for (int step = 0; step < 40; ++step) {
        region->Trigger(nullptr);
        region->Update(0.025f);
    }
    // One second of standing in it: at 0 s and 0.5 s.
    EXPECT_EQ(probe.Calls().size(), 2u);
    CDynamicRegion* fresh = Exit();
    EXPECT_FALSE(fresh->IsTriggered());
    fresh->Trigger(nullptr);
    EXPECT_TRUE(fresh->IsTriggered());
}
