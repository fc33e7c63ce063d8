// Lasting effects over simulated steps: periodic and continuous performance,
// expiry, focus, removal by range and by source, damage numbers summed once a
// second, and the faults of negative intervals and instant recastables.
#include "Logic/Effects/CAppliedEffectContainer.h"

#include "GUI/Messages/CMessageSystem.h"
#include "Logic/Effects/CAppliedEffect.h"
#include "../../Support/EffectFixture.h"

namespace {

// Effects are written as small XML texts, loaded to an offset, applied to a monster and then
// driven through its container by Steps or Update. The monster starts with 500 hit points, so the
// points lost show how often and with what factor an effect was performed. A lasting effect scales
// its amount by the time it covers: an amount of 10 costs 10 points a second, or 5 for an interval
// of 0.5 s. A step is 0.025 s, so 20 steps make half a second. Tests that look at an effect after
// its end hold their own reference to it.
const char* const kDamage10 = "<effect type=\"damage\"><amount value=\"10\"/></effect>";

class CAppliedEffectContainerTest : public EffectFixture
{
protected:
    // Takes the numbers as text, so that forms such as -1 or 1e-10 reach the effect loader
    // unchanged.
    std::string Recastable(const std::string& recast, const std::string& time)
    {
        return "<effect type=\"recastable\"><recast value=\"" + recast + "\"/><time value=\"" + time
               + "\"/><effect type=\"damage\"><amount value=\"10\"/></effect></effect>";
    }
};

TEST_F(CAppliedEffectContainerTest, RecastWaitsOneIntervalAndLongStepsPerformSeveralTimes)
{
    CEnemy* monster = Monster();
    // Applied for an instant, the effect still runs on, because its own time of 10 s decides.
    ApplyOnce(monster, Load(Recastable("0.5", "10")));
    ASSERT_EQ(Running(monster), 1u);
    CAppliedEffectContainer* container = monster->GetAppliedEffectContainer();
    // 19 steps are 0.475 s, short of the first interval, and the application itself performs
    // nothing. The 20th step reaches 0.5 s.
    Steps(container, 19);
    EXPECT_FLOAT_EQ(HP(monster), 500.0f);
    Steps(container, 1);
    // Performed with the interval as factor.
    EXPECT_FLOAT_EQ(HP(monster), 495.0f);

    // 1.2 s hold two whole intervals, so a single Update performs twice and takes 2 x 5 points;
    // the remaining 0.2 s are too short for a third.
    container->Update(1.2f);
    EXPECT_FLOAT_EQ(HP(monster), 485.0f);
}

TEST_F(CAppliedEffectContainerTest, LastingDamageAddsUpToTheAmountPerSecond)
{
    // The first effect works continuously, the second every 0.5 s; both must cost 10 x 2 s = 20
    // points in total.
    const struct
    {
        const char* effect;
    } cases[] = {
        {"<effect type=\"timed\"><time value=\"2\"/><effect type=\"damage\"><amount value=\"10\"/></effect></effect>"},
        {"<effect type=\"recastable\"><recast value=\"0.5\"/><time value=\"2\"/>"
         "<effect type=\"damage\"><amount value=\"10\"/></effect></effect>"},
    };
    for (const auto& c : cases) {
        CEnemy* monster = Monster();
        ApplyOnce(monster, Load(c.effect));
        // 100 steps are 2.5 s, past the effect's 2 s, so the surplus time must cost nothing.
        Steps(monster->GetAppliedEffectContainer(), 100);
        // One step is worth 10 x 0.025 = 0.25 points, so the tolerance lets the end fall a step
        // early or late.
        EXPECT_NEAR(HP(monster), 480.0f, 0.3f) << c.effect;
        EXPECT_EQ(Running(monster), 0u) << c.effect;
    }
}

TEST_F(CAppliedEffectContainerTest, ContinuousDamageShowsOneSumAboutOnceASecond)
{
    CEnemy* monster = Monster();
    CMessageSystem* messages = CMessageSystem::GetSingleton();
    // The message system is a singleton, and messages left in it would be counted too.
    messages->Clear();
    ApplyOnce(monster, Load("<effect type=\"timed\"><time value=\"5\"/>" + std::string(kDamage10) + "</effect>"));
    // 40 steps add up to about 1 s and show no number yet. Two more take the time clearly past it,
    // and the damage gathered so far comes out as one message.
    Steps(monster->GetAppliedEffectContainer(), 40);
    EXPECT_EQ(messages->GetFloating().size(), 0u);
    Steps(monster->GetAppliedEffectContainer(), 2);
    EXPECT_EQ(messages->GetFloating().size(), 1u);
    // 82 steps are 2.05 s: gathering starts again after a message, and the next one follows about
    // a second later.
    Steps(monster->GetAppliedEffectContainer(), 40);
    EXPECT_EQ(messages->GetFloating().size(), 2u);
}

TEST_F(CAppliedEffectContainerTest, APermanentEffectEndsOnceItsFocusIsGone)
{
    CEnemy* monster = Monster();
    Memory::RefCntPtr<CFocusObject> focus(CFocusObject::Alloc());
    // The duration does not run out, so here the loss of the focus is what ends the effect.
    mEffects->Apply(monster, Load(kDamage10), Forever(), nullptr, nullptr, focus);
    Steps(monster->GetAppliedEffectContainer(), 10);
    EXPECT_EQ(Running(monster), 1u);
    focus->Invalidate();
    // Invalidating the focus removes nothing by itself; the next update finds it invalid and drops
    // the entry.
    Steps(monster->GetAppliedEffectContainer(), 1);
    EXPECT_EQ(Running(monster), 0u);
}

TEST_F(CAppliedEffectContainerTest, AnExpiringEffectIsPerformedInItsLastUpdate)
{
    CEnemy* monster = Monster();
    ApplyOnce(monster, Load("<effect type=\"delayed\"><time value=\"0.5\"/>" + std::string(kDamage10) + "</effect>"));
    // Up to 0.475 s a delayed effect does nothing. The step that reaches 0.5 s both performs and
    // removes it, so the performance must come before the removal.
    Steps(monster->GetAppliedEffectContainer(), 19);
    EXPECT_FLOAT_EQ(HP(monster), 500.0f);
    Steps(monster->GetAppliedEffectContainer(), 1);
    // Once, with the factor of its interval.
    EXPECT_FLOAT_EQ(HP(monster), 495.0f);
    EXPECT_EQ(Running(monster), 0u);
}

TEST_F(CAppliedEffectContainerTest, EqualEffectsRunSideBySideAndRemovalMovesTheLastForward)
{
    CEnemy* monster = Monster();
    const int timed = Load("<effect type=\"timed\"><time value=\"3\"/>" + std::string(kDamage10) + "</effect>");
    // The sources tell apart three entries that otherwise come from the same offset.
    Memory::RefCntPtr<CEffectSource> first(new CEffectSource()), second(new CEffectSource()),
        third(new CEffectSource());
    for (const auto& source : {first, second, third})
        ApplyOnce(monster, timed, source);
    CAppliedEffectContainer* container = monster->GetAppliedEffectContainer();
    ASSERT_EQ(container->GetEffects().size(), 3u);

    // The last entry fills the gap at 0: first, second, third becomes third, second. An index into
    // the entries therefore does not survive a removal.
    container->RemoveEffects(first);
    ASSERT_EQ(container->GetEffects().size(), 2u);
    EXPECT_EQ(container->GetEffects()[0].mEffect->mSource.Get(), third.Get());
    EXPECT_EQ(container->GetEffects()[1].mEffect->mSource.Get(), second.Get());
}

TEST_F(CAppliedEffectContainerTest, RemovalByRangeAnswersFalseOnlyWhileUpdating)
{
    CEnemy* monster = Monster();
    CAppliedEffectContainer* container = monster->GetAppliedEffectContainer();
    // True means that the removal was allowed, not that something was removed: the container is
    // empty here.
    EXPECT_TRUE(container->RemoveEffects(0, 1000));

    // A lasting effect whose performance asks its own container to replace a
    // stun: the first time nothing matches, later the pass refuses.
    const int replacing = Load("<effect type=\"recastable\"><recast value=\"0.1\"/><time value=\"1\"/>"
                               "<effect type=\"non-cumulative\"><effect type=\"stun\"/></effect></effect>");
    ApplyOnce(monster, replacing);
    // The interval of 0.1 s is four steps, so the first stun is applied in step 4, while the pass
    // over the entries is running.
    Steps(container, 5);
    ASSERT_EQ(container->GetEffects().size(), 2u);
    const CAppliedEffect* stun = container->GetEffects()[1].mEffect.Get();
    // Step 8 performs again. The refused removal leaves the old stun in place, and the same
    // pointer with a count of 1 shows that no second one was added.
    Steps(container, 4);
    ASSERT_EQ(container->GetEffects().size(), 2u);
    EXPECT_EQ(container->GetEffects()[1].mEffect.Get(), stun);
    EXPECT_EQ(monster->GetStunCount(), 1);

    // Outside the pass the same removal goes through and undoes the stun.
    EXPECT_TRUE(container->RemoveEffects(0, 1000));
    EXPECT_TRUE(container->GetEffects().empty());
    EXPECT_EQ(monster->GetStunCount(), 0);
}

TEST_F(CAppliedEffectContainerTest, ANegativeIntervalIsPerformedEveryStepAndTheUpdateEnds)
{
    CEnemy* monster = Monster();
    ApplyOnce(monster, Load(Recastable("-1", "1")));
    ASSERT_EQ(Running(monster), 1u);
    // The interval of -1 is stored as 0. Each step then performs once with its own length as
    // factor, so ten steps cost 10 x 10 x 0.025 = 2.5 points.
    EXPECT_FLOAT_EQ(monster->GetAppliedEffectContainer()->GetEffects()[0].mEffect->mRecast, 0.0f);
    Steps(monster->GetAppliedEffectContainer(), 10);
    EXPECT_NEAR(HP(monster), 500.0f - 10.0f * 10 * kStep, 0.01f);
}

// An interval too small to lift the timer (1e-10 s against a 0.025 s step)
// would keep the update performing for ever: it is raised to the shortest one.
TEST_F(CAppliedEffectContainerTest, ATinyIntervalIsRaisedToTheShortestAndTheUpdateEnds)
{
    CEnemy* monster = Monster();
    const int offset = Load(Recastable("1e-10", "1"));
    // The interval is checked when the effect is applied, not when it is loaded, so the capture
    // surrounds ApplyOnce.
    EXPECT_NE(StderrOf([&] { ApplyOnce(monster, offset); }).find("WARNING: a recast interval of 1e-10 s is below 0.001 s"),
              std::string::npos);
    ASSERT_EQ(Running(monster), 1u);
    EXPECT_FLOAT_EQ(monster->GetAppliedEffectContainer()->GetEffects()[0].mEffect->mRecast,
                    CAppliedEffectContainer::MIN_RECAST);
    // Each performance costs 10 x 0.001 = 0.01 points, which makes 0.25 a step and 1 point in four
    // steps. The tolerance is worth five performances, for rounding that moves one into the next
    // step.
    Steps(monster->GetAppliedEffectContainer(), 4);
    // 25 performances a step, each with the interval as factor: the amount per second holds.
    EXPECT_NEAR(HP(monster), 500.0f - 10.0f * 4 * kStep, 0.05f);
}

TEST_F(CAppliedEffectContainerTest, TimeZeroRecastableFollowsTheApplication)
{
    CEnemy* monster = Monster();
    const int offset = Load(Recastable("0.5", "0"));
    // For an instant it ends at once instead of keeping a NaN duration for good.
    ApplyOnce(monster, offset);
    Steps(monster->GetAppliedEffectContainer(), 1);
    EXPECT_EQ(Running(monster), 0u);

    // With no time of its own, the same effect now takes the endless duration of the application.
    mEffects->Apply(monster, offset, Forever(), nullptr, nullptr, nullptr);
    // 400 steps are 10 s, or 20 intervals at 5 points each, which leaves 400.
    Steps(monster->GetAppliedEffectContainer(), 400);
    EXPECT_EQ(Running(monster), 1u);
    EXPECT_FLOAT_EQ(HP(monster), 500.0f - 20 * 5.0f);
}

TEST_F(CAppliedEffectContainerTest, AnEndedEffectLeavesItsSourceChainToTheFirstCause)
{
    CEnemy* monster = Monster();
    Memory::RefCntPtr<CEffectSource> cause(new CEffectSource());
    ApplyOnce(monster, Load("<effect type=\"timed\"><time value=\"0.05\"/>" + std::string(kDamage10) + "</effect>"),
              cause);
    // Both references are taken before the end, when the container drops its entry, and keep the
    // objects readable afterwards.
    Memory::RefCntPtr<CAppliedEffect> effect = monster->GetAppliedEffectContainer()->GetEffects()[0].mEffect;
    Memory::RefCntPtr<CEffectSource> self = effect->meAsSource;
    ASSERT_TRUE(self);
    // The effect acts as a source itself: the primary part marks it as an applied effect, and the
    // secondary part leads on to the cause it was applied with.
    EXPECT_EQ(self->mPrimary.GetKind(), CEffectSource::skAppliedEffect);
    EXPECT_EQ(self->mSecondary.GetNext().Get(), cause.Get());

    // Three steps are 0.075 s, past the effect's 0.05 s.
    Steps(monster->GetAppliedEffectContainer(), 3);
    EXPECT_FALSE(effect->mValid);
    EXPECT_FALSE(self->mValid);
    // The effect lets go of its source object, but that object keeps its link, so whoever still
    // holds it can follow the chain to the first cause.
    EXPECT_FALSE(effect->meAsSource);
    EXPECT_EQ(self->mSecondary.GetNext().Get(), cause.Get());
}

TEST_F(CAppliedEffectContainerTest, TakesUnbledDamageOnlyForItsOwnEffects)
{
    CEnemy* monster = Monster();
    Memory::RefCntPtr<CAppliedEffect> stranger(CAppliedEffect::Alloc());
    // No entry of this container holds the effect, so there is no sum the damage could be added
    // to.
    EXPECT_FALSE(monster->GetAppliedEffectContainer()->TryCumulateUnbledDamage(3.0f, stranger));
    mEffects->Apply(monster, Load(kDamage10), Forever(), nullptr, nullptr, nullptr);
    CAppliedEffectContainer* container = monster->GetAppliedEffectContainer();
    // No update has run since the application, so the entry's sum starts at 0 and ends at exactly
    // the 3 points handed in.
    EXPECT_TRUE(container->TryCumulateUnbledDamage(3.0f, container->GetEffects()[0].mEffect));
    EXPECT_FLOAT_EQ(container->GetEffects()[0].mUnbledDamage, 3.0f);
}

}  // namespace
