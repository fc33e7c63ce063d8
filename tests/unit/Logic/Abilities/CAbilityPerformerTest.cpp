/*
 * Drives the ability state machine of a spawned actor by hand and checks state, timers, costs and
 * effects after each step. Abilities are built from small XML fragments and added to the actor's
 * performer, started with PerformAbility and carried on by Run, which updates the performer alone,
 * so the rest of the world stands still. The first fixture serves the tests of states, refusals,
 * costs and focus; the second builds on it with health set to a known value, so that effects can
 * be read off the actor's stats. Tests that go through a table call SetUp again for a fresh actor
 * in each row.
 */
#include "Logic/Abilities/CAbilityPerformer.h"

#include "../../Support/StderrCapture.h"
#include "Logic/CActor.h"
#include "Logic/Effects/CFocusObject.h"
#include "Rendering/Animations/SAnimation.h"
#include "../../Support/WorldFixture.h"
#include "AbilityTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Child elements for MakeAbility, in the order cast, delay, cooldown, mana cost. Further elements
// can be appended to the result, as the focus and effect tests do.
std::string Numbers(float cast, float delay, float cooldown, float mana = 0.0f)
{
    auto value = [](const char* name, float v) {
        return "<" + std::string(name) + " value=\"" + std::to_string(v) + "\"/>";
    };
    return value("casttime", cast) + value("delay", delay) + value("cooldown", cooldown) + value("manacost", mana);
}

// The abilities stay in mAbilities until the fixture is destroyed, which comes after TearDown, so
// the test's own reference to each outlasts the test body.
class CAbilityPerformerTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        mActor = Spawn<CActor>(PHYSICAL_MONSTER, 4, 4);
    }

    // Asked of the actor each time, because tests that call SetUp again make mActor point at
    // another actor; a reference kept from before would belong to the old one.
    CAbilityPerformer& Performer() { return mActor->GetAbilityPerformer(); }

    // Adds an ability made from the children and answers its index.
    int Add(const std::string& kind, const std::string& children, unsigned long invPos = CAbilityPerformer::NoInvPos)
    {
        mAbilities.push_back(MakeAbility(kind, children));
        SAbilityInstance instance;
        instance.mLevel = 1;
        instance.mAbility = mAbilities.back().get();
        return Performer().AddAbility(instance, "swing", invPos);
    }

    // Time passes in whole steps, so Run(0.31f) makes 31 updates of 0.01. The 1e-5 keeps a
    // rounding error in the summed t from adding one update too many.
    void Run(float seconds, float step = 0.01f)
    {
        for (float t = 0.0f; t < seconds - 1e-5f; t += step)
            Performer().Update(step);
    }

    CActor* mActor = nullptr;
    std::vector<AbilityPtr> mAbilities;
};

// One event on the performer; Perform answers are compared, the others give -1.
struct SEvent
{
    enum EKind
    {
        Perform,
        PerformLate,
        Update,
        Ready,
        Unready
    } mKind;
    // The lateness handed to PerformAbility for PerformLate and the seconds to run for Update; not
    // read for the other kinds.
    float mValue;
};

// One row: the events in mBefore bring a fresh performer into the starting state, then mEvent is
// applied. State and answer are compared after that last event only.
struct SStateCase
{
    const char* mName;
    float mCast, mDelay, mCooldown;
    std::vector<SEvent> mBefore;
    SEvent mEvent;
    int mState;
    int mAnswer;
};

TEST_F(CAbilityPerformerTest, StateMachineFollowsItsTable)
{
    // Only the address matters: a non-null readying animation takes an idle performer to
    // psReadying and null takes it back, so an empty object will do.
    static SAnimation readying;
    const SEvent perform{SEvent::Perform, 0};
    // With cast 1.0 and delay 0.5 the timer starts at 1.5: after 1.1 seconds 0.4 is left, less
    // than the delay, so the state is psDelaying, and 0.5 more ends it. A start that is 2.0 late
    // skips the cast but still enters the delay. Performing during cast or delay is refused with
    // 4, during cooldown with 3, and neither changes the state. Without cast and delay the
    // performer is idle again before PerformAbility returns, so a second perform answers 0 too.
    const std::vector<SStateCase> cases = {
        {"idle, perform", 1.0f, 0.5f, 0, {}, perform, CAbilityPerformer::psCasting, 0},
        {"idle, perform later than the cast", 1.0f, 0.5f, 0, {}, {SEvent::PerformLate, 2.0f},
         CAbilityPerformer::psDelaying, 0},
        {"casting, part of the cast", 1.0f, 0.5f, 0, {perform}, {SEvent::Update, 0.6f}, CAbilityPerformer::psCasting,
         -1},
        {"casting, cast over", 1.0f, 0.5f, 0, {perform}, {SEvent::Update, 1.1f}, CAbilityPerformer::psDelaying, -1},
        {"delaying, delay over", 1.0f, 0.5f, 0, {perform, {SEvent::Update, 1.1f}}, {SEvent::Update, 0.5f},
         CAbilityPerformer::psIdle, -1},
        {"casting without delay, cast over", 0.3f, 0.0f, 0, {perform}, {SEvent::Update, 0.31f},
         CAbilityPerformer::psIdle, -1},
        {"casting, perform", 1.0f, 0.5f, 0, {perform, {SEvent::Update, 0.6f}}, perform, CAbilityPerformer::psCasting, 4},
        {"delaying, perform", 1.0f, 0.5f, 0, {perform, {SEvent::Update, 1.1f}}, perform,
         CAbilityPerformer::psDelaying, 4},
        {"idle, cooling down", 0.1f, 0.0f, 5.0f, {perform, {SEvent::Update, 0.2f}}, perform,
         CAbilityPerformer::psIdle, 3},
        {"idle, ready", 1.0f, 0, 0, {}, {SEvent::Ready, 0}, CAbilityPerformer::psReadying, -1},
        {"readying, unready", 1.0f, 0, 0, {{SEvent::Ready, 0}}, {SEvent::Unready, 0}, CAbilityPerformer::psIdle, -1},
        {"readying, perform", 1.0f, 0, 0, {{SEvent::Ready, 0}}, perform, CAbilityPerformer::psCasting, 0},
        {"casting, ready", 1.0f, 0, 0, {perform}, {SEvent::Ready, 0}, CAbilityPerformer::psCasting, -1},
        {"no cast time and no delay, perform", 0, 0, 0, {}, perform, CAbilityPerformer::psIdle, 0},
        {"no cast time and no delay, perform twice", 0, 0, 0, {perform}, perform, CAbilityPerformer::psIdle, 0},
    };
    for (const SStateCase& c : cases) {
        // Each row needs its own actor, since a cooldown or a running cast from the row before
        // would change the answers.
        SetUp();
        const int index = Add("melee", Numbers(c.mCast, c.mDelay, c.mCooldown));
        int answer = -1;
        std::vector<SEvent> events = c.mBefore;
        events.push_back(c.mEvent);
        for (const SEvent& e : events) {
            // Reset for each event, so that the answer of a perform in mBefore is not taken for
            // that of an Update, Ready or Unready at the end.
            answer = -1;
            switch (e.mKind) {
            case SEvent::Perform:
                answer = Performer().PerformAbility(index);
                break;
            case SEvent::PerformLate:
                answer = Performer().PerformAbility(index, e.mValue);
                break;
            case SEvent::Update:
                Run(e.mValue);
                break;
            case SEvent::Ready:
                Performer().SetReadyingAnim(&readying);
                break;
            case SEvent::Unready:
                Performer().SetReadyingAnim(nullptr);
                break;
            }
        }
        EXPECT_EQ(Performer().GetState(), c.mState) << c.mName;
        EXPECT_EQ(answer, c.mAnswer) << c.mName;
        TearDown();
    }
    // The loop ends with a TearDown, so the world is set up once more for the TearDown that the
    // test framework calls itself.
    SetUp();
}

TEST_F(CAbilityPerformerTest, BadIndicesAndEmptySlotsAreNoAbility)
{
    const int index = Add("melee", Numbers(1, 0, 0));
    EXPECT_EQ(Performer().PerformAbility(-1), CAbilityPerformer::prNoAbility);
    EXPECT_EQ(Performer().PerformAbility(index + 1), CAbilityPerformer::prNoAbility);
    // An instance left at its defaults is turned down with -1 and takes no slot, so the number of
    // instances stays 1.
    EXPECT_EQ(Performer().AddAbility(SAbilityInstance(), "", CAbilityPerformer::NoInvPos), -1);
    EXPECT_EQ(Performer().GetInstances().size(), 1u);
    EXPECT_EQ(Performer().GetState(), CAbilityPerformer::psIdle);
}

// mHealthCast is added to the actor's health cast count; where it is 1, the cost comes out of
// health instead of mana. Health starts at 100 in each row.
struct SManaCase
{
    float mMana, mMaxMana, mCost;
    int mHealthCast;
    int mAnswer;
    float mManaAfter, mHPAfter;
};

TEST_F(CAbilityPerformerTest, ManaAndHealthCostsFollowTheirEdges)
{
    // Mana must exceed the cost, so 50 of 100 cannot pay 50. Full mana is the exception and pays
    // whatever is asked: 100 of 100 pays 150 and drops to -50. A cost of 0 passes even with no
    // mana. Health has no such exception: 100 cannot pay 100, while a cost of 30 leaves 70 and the
    // mana untouched.
    const std::vector<SManaCase> cases = {
        {60, 100, 50, 0, CAbilityPerformer::prStarted, 10, 100},
        {50, 100, 50, 0, CAbilityPerformer::prNoMana, 50, 100},
        {100, 100, 150, 0, CAbilityPerformer::prStarted, -50, 100},
        {100, 100, 100, 0, CAbilityPerformer::prStarted, 0, 100},
        {0, 100, 0, 0, CAbilityPerformer::prStarted, 0, 100},
        {100, 100, 30, 1, CAbilityPerformer::prStarted, 100, 70},
        {100, 100, 100, 1, CAbilityPerformer::prNoHealth, 100, 100},
    };
    for (const SManaCase& c : cases) {
        SetUp();
        CStats* stats = mActor->GetStats();
        stats->SetBaseAspect(aMaxMana, c.mMaxMana);
        stats->SetMana(c.mMana);
        stats->SetHP(100);
        mActor->AddHealthCast(c.mHealthCast);
        const int index = Add("melee", Numbers(1, 0, 0, c.mCost));
        EXPECT_EQ(Performer().PerformAbility(index), c.mAnswer) << c.mMana << " " << c.mCost;
        // No update runs between the perform and these checks, so the cost is taken when the cast
        // starts, and a refusal takes nothing.
        EXPECT_FLOAT_EQ(stats->GetMana(), c.mManaAfter) << c.mMana << " " << c.mCost;
        EXPECT_FLOAT_EQ(stats->GetHP(), c.mHPAfter) << c.mMana << " " << c.mCost;
        TearDown();
    }
    SetUp();
}

TEST_F(CAbilityPerformerTest, CooldownCountsTheDelayButNotTheCastTime)
{
    const int index = Add("melee", Numbers(1.0f, 0.5f, 2.0f));
    ASSERT_EQ(Performer().PerformAbility(index), 0);
    // Cooldown 2.0 plus delay 0.5. The cast of 1.0 is not added, because the cooldown already
    // counts down while the ability is being cast.
    EXPECT_FLOAT_EQ(Performer().GetData()[index].mCooldownTimer, 2.5f);
    // Cast and delay were over after 1.5 seconds, so the refusal that follows comes from the 0.1
    // left on the cooldown and not from a busy performer.
    Run(2.4f);
    EXPECT_EQ(Performer().PerformAbility(index), CAbilityPerformer::prCoolingDown);
    std::vector<int> available;
    Performer().GetAvailableAbilities(available);
    EXPECT_TRUE(available.empty());
    Run(0.11f);
    Performer().GetAvailableAbilities(available);
    EXPECT_EQ(available, std::vector<int>{index});
    EXPECT_EQ(Performer().PerformAbility(index), 0);
}

TEST_F(CAbilityPerformerTest, CastAndDelayTimesSplitTheTimer)
{
    const int index = Add("melee", Numbers(1.0f, 0.5f, 0));
    ASSERT_EQ(Performer().PerformAbility(index), 0);
    EXPECT_FLOAT_EQ(Performer().GetTimer(), 1.5f);
    float cooldown = 0, delay = 0, cast = 0;
    // The values come back in the order cooldown, delay, cast. All three are floats, so the
    // compiler would not notice a swap.
    ASSERT_TRUE(Performer().GetActiveAbilityComputedValues(cooldown, delay, cast));
    EXPECT_FLOAT_EQ(delay, 0.5f);
    EXPECT_FLOAT_EQ(cast, 1.0f);
    EXPECT_EQ(Performer().GetAnimationName(), "swing");
    // Leaves 0.51 on the timer, just above the delay of 0.5. The next 0.02 brings it to 0.49 and
    // so into the delay.
    Run(0.99f);
    EXPECT_EQ(Performer().GetState(), CAbilityPerformer::psCasting);
    Run(0.02f);
    EXPECT_EQ(Performer().GetState(), CAbilityPerformer::psDelaying);
    Run(0.5f);
    EXPECT_EQ(Performer().GetState(), CAbilityPerformer::psIdle);
    // The last run goes about 0.01 past the end, yet the timer reads exactly 0 and not a negative
    // rest.
    EXPECT_FLOAT_EQ(Performer().GetTimer(), 0.0f);
    // Kept after a delay: the actor still times the animation by it.
    EXPECT_NE(Performer().GetActiveAbility(), nullptr);
}

TEST_F(CAbilityPerformerTest, AnyUseBreaksAFocusButRefusalsBeforeTheCheckDoNot)
{
    // The cooldown of 3 makes a second use of this ability fail on the cooldown check, which comes
    // before the focus is broken. The busy check comes after it.
    const int focus = Add("self", Numbers(0.5f, 0.5f, 3.0f) +
                                      "<focus-mana-cost value=\"1\"/><focus-max-duration value=\"10\"/>");
    ASSERT_EQ(Performer().PerformAbility(focus), 0);
    ASSERT_TRUE(Performer().IsFocusing());
    // This reference keeps the focus object alive once the performer lets go of it, so that mValid
    // can still be read at the end.
    Memory::RefCntPtr<CFocusObject> token = Performer().GetFocus();
    EXPECT_EQ(Performer().PerformAbility(focus), CAbilityPerformer::prCoolingDown);
    EXPECT_EQ(Performer().PerformAbility(7), CAbilityPerformer::prNoAbility);
    EXPECT_TRUE(Performer().IsFocusing());

    const int other = Add("melee", Numbers(1, 0, 0));
    StderrCapture captured;
    // No time has passed, so the focus ability is still casting and the new one is refused. The
    // attempt costs the focus all the same.
    EXPECT_EQ(Performer().PerformAbility(other), CAbilityPerformer::prBusy);
    EXPECT_EQ(captured.Take(), "Focus broken!\n");
    EXPECT_FALSE(Performer().IsFocusing());
    EXPECT_FALSE(token->mValid);
}

TEST_F(CAbilityPerformerTest, AFocusEndsWhenManaOrTimeRunsOut)
{
    mActor->GetStats()->SetMana(100);
    // The mana cost of a focus is charged per second: 100 mana at 50 a second lasts 2 seconds,
    // between the checks at 1.9 and 2.1. Cast and delay take only 0.2 together, so the focus goes
    // on long after the performer is idle.
    const int drain = Add("self", Numbers(0.1f, 0.1f, 0) + "<focus-mana-cost value=\"50\"/>"
                                                           "<focus-max-duration value=\"100\"/>");
    ASSERT_EQ(Performer().PerformAbility(drain), 0);
    StderrCapture manaRunsOut;
    Run(1.9f);
    EXPECT_TRUE(Performer().IsFocusing());
    Run(0.2f);
    EXPECT_FALSE(Performer().IsFocusing());
    EXPECT_EQ(manaRunsOut.Take(), "Focus broken!\n");

    SetUp();
    // With no mana cost only the duration of 0.2 can end this focus; the checks fall at 0.15 and
    // 0.25 seconds.
    const int brief = Add("self", Numbers(0.1f, 0.1f, 0) + "<focus-mana-cost value=\"0\"/>"
                                                           "<focus-max-duration value=\"0.2\"/>");
    ASSERT_EQ(Performer().PerformAbility(brief), 0);
    StderrCapture timeRunsOut;
    Run(0.15f);
    EXPECT_TRUE(Performer().IsFocusing());
    Run(0.1f);
    EXPECT_FALSE(Performer().IsFocusing());
    timeRunsOut.Take();
}

TEST_F(CAbilityPerformerTest, ActorsWithoutStatsCannotPayButFreeAbilitiesNeedNone)
{
    // A performer without an actor has no stats to draw on: a cost of 5 is refused with a
    // complaint on stderr, while a cost of 0 never gets as far as asking for them.
    CAbilityPerformer bare(nullptr);
    AbilityPtr costly = MakeAbility("melee", Numbers(1, 0, 0, 5));
    AbilityPtr free = MakeAbility("melee", Numbers(1, 0, 0, 0));
    SAbilityInstance instance;
    instance.mAbility = costly.get();
    const int costlyIndex = bare.AddAbility(instance, "", CAbilityPerformer::NoInvPos);
    instance.mAbility = free.get();
    const int freeIndex = bare.AddAbility(instance, "", CAbilityPerformer::NoInvPos);
    StderrCapture captured;
    EXPECT_EQ(bare.PerformAbility(costlyIndex), CAbilityPerformer::prNoMana);
    EXPECT_NE(captured.Take().find("tried to drain mana on object not having any"),
              std::string::npos);
    // The refusal before left the performer idle, so this start is not turned down as busy.
    EXPECT_EQ(bare.PerformAbility(freeIndex), CAbilityPerformer::prStarted);
}

TEST_F(CAbilityPerformerTest, LookupsByAbilityAndInventoryPosition)
{
    // Two abilities share inventory position 3; the lookup by position answers the one added last.
    const int first = Add("melee", Numbers(1, 0, 0), 3);
    Add("melee", Numbers(1, 0, 0), 5);
    const int later = Add("melee", Numbers(1, 0, 0), 3);
    EXPECT_EQ(Performer().FindAbilityIndexByInvPos(3), later);
    EXPECT_EQ(Performer().FindAbilityIndexByInvPos(9), -1);
    EXPECT_EQ(Performer().FindAbilityIndex(mAbilities[0].get()), first);
    EXPECT_EQ(Performer().FindAbilityIndex(nullptr), -1);
}

TEST_F(CAbilityPerformerTest, ALevelRiseKeepsTheStoredContextValid)
{
    const int index = Add("melee", Numbers(1, 0, 0));
    // Holding a reference keeps the old context alive, so its address cannot be reused and
    // comparing pointers really tells whether it is the same object. The level rise updates it in
    // place, from 1 to 2.
    Memory::RefCntPtr<CExecutionContext> before = Performer().GetContext(index);
    Performer().AdvanceAbilityLevel(index);
    EXPECT_EQ(Performer().GetInstances()[index].mLevel, 2);
    Memory::RefCntPtr<CExecutionContext> after = Performer().GetContext(index);
    EXPECT_EQ(before.Get(), after.Get());
    EXPECT_FLOAT_EQ(after->mAspects[aLevel], 2.0f);
    // A pending level increase makes a fresh context.
    mActor->SetNextAbilityLevelIncrease(1);
    EXPECT_NE(Performer().GetContext(index).Get(), before.Get());
    mActor->SetNextAbilityLevelIncrease(0);
}

TEST_F(CAbilityPerformerTest, TheDefaultAttackIsDrawnAmongAttacks)
{
    // The passive is no candidate, which leaves one attack and makes the random draw certain.
    Add("passive", "");
    const int swing = Add("melee", Numbers(1, 0, 0));
    Quietly([&] { Performer().RandomizeDefaultAttack(); });
    EXPECT_EQ(Performer().GetDefaultAttack(), swing);
}

}  // namespace

namespace {

const char* const kHeal30 = "<effect type=\"heal\"><amount value=\"30\"/></effect>";

// Health stands at 500 of 1000, so heals of 30 are not cut off at the maximum and changes show in
// full.
class CAbilityPerformerEffectTest : public CAbilityPerformerTest
{
protected:
    void SetUp() override
    {
        CAbilityPerformerTest::SetUp();
        mActor->GetStats()->SetBaseAspect(aMaxHP, 1000.0f);
        // Set after the maximum, because a rise of the maximum can carry health with it, as the
        // passive bonus test shows.
        mActor->GetStats()->SetHP(500.0f);
    }

    float HP() const { return mActor->GetStats()->GetHP(); }
    // The current aspect, with applied effects counted in, rather than the base value.
    float Speed() const { return mActor->GetStats()->GetCurrAspects()[aSpeed]; }
};

TEST_F(CAbilityPerformerEffectTest, ASelfAbilityTakesEffectWhenItsCastEnds)
{
    const int index = Add("self", Numbers(0.3f, 0, 0) + kHeal30);
    ASSERT_EQ(Performer().PerformAbility(index), 0);
    Run(0.29f);
    EXPECT_FLOAT_EQ(HP(), 500.0f);
    Run(0.02f);
    EXPECT_FLOAT_EQ(HP(), 530.0f);
    // Another second without change shows that the effect comes once, at the end of the cast.
    Run(1.0f);
    EXPECT_FLOAT_EQ(HP(), 530.0f);
}

TEST_F(CAbilityPerformerEffectTest, WithoutCastTimeAndDelayTheAbilityTakesEffectAtOnce)
{
    const int index = Add("self", Numbers(0, 0, 0) + kHeal30);
    // The heal happens inside PerformAbility; this test never calls Run.
    ASSERT_EQ(Performer().PerformAbility(index), 0);
    EXPECT_FLOAT_EQ(HP(), 530.0f);
    EXPECT_EQ(Performer().GetState(), CAbilityPerformer::psIdle);
    ASSERT_EQ(Performer().PerformAbility(index), 0);
    EXPECT_FLOAT_EQ(HP(), 560.0f);
}

TEST_F(CAbilityPerformerEffectTest, TheCastEffectLastsTheCastAndTheDelayEffectTheDelay)
{
    const float base = Speed();
    // The two effects multiply speed by 2 and by 0.5. Were the cast effect still on during the
    // delay, speed would read base again; half of base shows that one was removed as the other
    // came on.
    const int index =
        Add("self", Numbers(1.0f, 0.5f, 0) + kHeal30 +
                        "<cast-time-effect type=\"modify\"><aspect value=\"speed\"/><amount value=\"2\"/></cast-time-effect>"
                        "<delay-effect type=\"modify\"><aspect value=\"speed\"/><amount value=\"0.5\"/></delay-effect>");
    ASSERT_EQ(Performer().PerformAbility(index), 0);
    EXPECT_FLOAT_EQ(Speed(), base * 2.0f);
    Run(0.9f);
    EXPECT_FLOAT_EQ(Speed(), base * 2.0f);
    EXPECT_FLOAT_EQ(HP(), 500.0f);
    Run(0.2f);
    // The delay began: the ability took effect.
    EXPECT_FLOAT_EQ(Speed(), base * 0.5f);
    EXPECT_FLOAT_EQ(HP(), 530.0f);
    Run(0.5f);
    EXPECT_EQ(Performer().GetState(), CAbilityPerformer::psIdle);
    EXPECT_FLOAT_EQ(Speed(), base);
    EXPECT_FLOAT_EQ(HP(), 530.0f);
}

TEST_F(CAbilityPerformerEffectTest, AFocusThatEndsDuringTheCastTakesNothing)
{
    const int index = Add("self", Numbers(1.0f, 0.5f, 0) + kHeal30 +
                                      "<focus-mana-cost value=\"0\"/><focus-max-duration value=\"0.2\"/>");
    ASSERT_EQ(Performer().PerformAbility(index), 0);
    // The focus ends after 0.2 of the 1.0 cast. The run covers all 1.5 seconds of cast and delay,
    // so the heal had its chance and was dropped.
    Quietly([&] { Run(1.6f); });
    EXPECT_EQ(Performer().GetState(), CAbilityPerformer::psIdle);
    EXPECT_FLOAT_EQ(HP(), 500.0f);
}

TEST_F(CAbilityPerformerEffectTest, PassiveAndExportAbilitiesDoNothingWhenPerformed)
{
    for (const char* kind : {"passive", "export"}) {
        const int index = Add(kind, Numbers(0.1f, 0, 0) + "<effect type=\"heal\"><amount value=\"7\"/></effect>");
        // Read after Add, since a passive already applies its effect when it is added; only what
        // performing does is measured here.
        const float before = HP();
        ASSERT_EQ(Performer().PerformAbility(index), 0) << kind;
        // Longer than the cast of 0.1, so the performer is idle again before the next kind is
        // tried.
        Run(0.2f);
        EXPECT_FLOAT_EQ(HP(), before) << kind;
    }
}

TEST_F(CAbilityPerformerEffectTest, APassiveBonusIsOnFromTheStartAndGrowsWithItsLevel)
{
    // The factor is 1.1 at level 1 and 1.2 at level 2, giving 1100 and 1200. Both start from the
    // base of 1000: a level rise replaces the applied effect, so the container still holds one,
    // and the bonuses do not compound to 1320.
    const int index =
        Add("passive", "<effect type=\"modify\"><aspect value=\"maxhp\"/><amount calc=\"1+0.1*level\"/></effect>");
    EXPECT_FLOAT_EQ(mActor->GetStats()->GetCurrAspects()[aMaxHP], 1100.0f);
    EXPECT_EQ(mActor->GetAppliedEffectContainer()->GetEffects().size(), 1u);
    EXPECT_FLOAT_EQ(HP(), 600.0f);
    Performer().AdvanceAbilityLevel(index);
    EXPECT_FLOAT_EQ(mActor->GetStats()->GetCurrAspects()[aMaxHP], 1200.0f);
    EXPECT_EQ(mActor->GetAppliedEffectContainer()->GetEffects().size(), 1u);
    // What the maximum gained, health gained too.
    EXPECT_FLOAT_EQ(HP(), 700.0f);
}

// A passive with nothing to apply still gets an index and rises in level, but puts nothing into
// the actor's effect container. What it writes to stderr is swallowed, not compared.
TEST_F(CAbilityPerformerEffectTest, APassiveWithoutEffectIsSkipped)
{
    StderrCapture captured;
    const int index = Add("passive", "<name>Nothing</name>");
    captured.Take();
    ASSERT_GE(index, 0);
    EXPECT_TRUE(mActor->GetAppliedEffectContainer()->GetEffects().empty());
    Performer().AdvanceAbilityLevel(index);
    EXPECT_EQ(Performer().GetInstances()[index].mLevel, 2);
    EXPECT_TRUE(mActor->GetAppliedEffectContainer()->GetEffects().empty());
}

TEST_F(CAbilityPerformerEffectTest, AMeleeAbilityPutsItsSelfEffectOnTheCaster)
{
    // The test places no target, so the self effect does not depend on hitting anything.
    const int index = Add("melee", Numbers(0.1f, 0, 0) + "<self-effect type=\"heal\"><amount value=\"4\"/></self-effect>");
    ASSERT_EQ(Performer().PerformAbility(index), 0);
    Run(0.11f);
    EXPECT_FLOAT_EQ(HP(), 504.0f);
}

}  // namespace

namespace {

TEST_F(CAbilityPerformerEffectTest, ABulletAbilityTreatsTheCasterAndFiresItsBullets)
{
    const int index = Add("bullet", Numbers(0.1f, 0, 0) +
                                        "<self-effect type=\"heal\"><amount value=\"4\"/></self-effect>"
                                        "<bullet value=\"data/physicals/bullets/fireball.xml\"/><count value=\"3\"/>"
                                        "<spread-type value=\"equal\"/><width value=\"30\"/>"
                                        "<effect type=\"damage\"><amount value=\"1\"/></effect>");
    ASSERT_NE(mAbilities.back()->mEmitter, nullptr);
    // Bullets join the same list as other physicals, so counting starts at its size before the
    // shot. Slots can be null and are passed over.
    const size_t before = mManager->GetPhysicals().size();
    ASSERT_EQ(Performer().PerformAbility(index), 0);
    Run(0.11f);
    EXPECT_FLOAT_EQ(HP(), 504.0f);
    size_t bullets = 0;
    for (size_t i = before; i < mManager->GetPhysicals().size(); ++i)
        if (mManager->GetPhysicals()[i] && mManager->GetPhysicals()[i]->GetCategory() == PHYSICAL_BULLET)
            ++bullets;
    EXPECT_EQ(bullets, 3u);
}

}  // namespace
