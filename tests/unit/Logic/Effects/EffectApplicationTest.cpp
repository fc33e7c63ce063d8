// How effects take hold: timing wrappers, chance, non-cumulative, level checks,
// areas and rays reaching other targets, the guard of lasting performances,
// the hand-over to other subsystems and the handles that forward to it all.
#include "../../Support/StderrCapture.h"
#include "Logic/Effects/CAppliedEffect.h"
#include "Logic/Stats/CStats.h"
#include "../../Support/EffectFixture.h"

#include <cstdlib>

namespace {

// Each test loads an effect from an XML string, applies it to a spawned monster through the
// fixture, and reads back hit points, running effects or captured stderr. Load returns an offset
// that ApplyOnce hands to a target with an optional source, context and focus, while Steps
// advances the target's container, where lasting effects do their work. Monsters start at 500 hit
// points, so 490 stands for one full performance of the 10 points of damage. Tests that find
// neighbours by position call UpdateScene after spawning and before applying.
const std::string kDamage10 = "<effect type=\"damage\"><amount value=\"10\"/></effect>";

class EffectApplicationTest : public EffectFixture
{
protected:
    // Both arguments are pasted in as raw text, so inner must be well-formed XML; it may be one
    // effect or another wrapper.
    std::string Timed(const std::string& time, const std::string& inner)
    {
        return "<effect type=\"timed\"><time value=\"" + time + "\"/>" + inner + "</effect>";
    }
};

TEST_F(EffectApplicationTest, TimedDamageLastsAndIsPerformedEveryStep)
{
    CEnemy* monster = Monster();
    ApplyOnce(monster, Load(Timed("3", kDamage10)));
    ASSERT_EQ(Running(monster), 1u);
    // A plain pointer borrowed from the container's counted one: it is good only while the entry
    // stays in the container.
    const CAppliedEffect* effect = monster->GetAppliedEffectContainer()->GetEffects()[0].mEffect.Get();
    EXPECT_FLOAT_EQ(effect->mDuration, 3.0f);
    EXPECT_FLOAT_EQ(effect->mRecast, 0.0f);
    // Nothing at once: from the next update on.
    EXPECT_FLOAT_EQ(HP(monster), 500.0f);
    Steps(monster->GetAppliedEffectContainer(), 1);
    // For a lasting effect the amount works as a rate: one step takes 10 * kStep points, where the
    // same effect applied for an instant takes all 10.
    EXPECT_FLOAT_EQ(HP(monster), 500.0f - 10.0f * kStep);
}

TEST_F(EffectApplicationTest, ChanceAndNonCumulativeApplyForAnInstant)
{
    CEnemy* monster = Monster();
    // The chance sits inside the timed wrapper, yet nothing is left running and the full 10 points
    // go at once: the chance turns the three seconds into an instant.
    ApplyOnce(monster, Load(Timed("3", "<effect type=\"chance\"><chance value=\"1\"/>" + kDamage10 + "</effect>")));
    EXPECT_EQ(Running(monster), 0u);
    EXPECT_FLOAT_EQ(HP(monster), 490.0f);

    // A chance of 0 holds only for a draw of 0, which the C generator gives almost never.
    srand(7);
    ApplyOnce(monster, Load("<effect type=\"chance\"><chance value=\"0\"/>" + kDamage10 + "</effect>"));
    // Still the 490 left by the first application, so a failed chance takes nothing.
    EXPECT_FLOAT_EQ(HP(monster), 490.0f);

    const int single = Load("<effect type=\"non-cumulative\">" + Timed("3", kDamage10) + "</effect>");
    ApplyOnce(monster, single);
    // The step lets the first application get under way, so that the second meets an effect
    // already running. One entry must remain, with the full duration of 3.
    Steps(monster->GetAppliedEffectContainer(), 1);
    ApplyOnce(monster, single);
    ASSERT_EQ(Running(monster), 1u);
    EXPECT_FLOAT_EQ(monster->GetAppliedEffectContainer()->GetEffects()[0].mEffect->mDuration, 3.0f);
}

TEST_F(EffectApplicationTest, CheckLevelComparesTheContextsLevel)
{
    const int check = Load("<effect type=\"check-level\"><amount value=\"3\"/>" + kDamage10 + "</effect>");
    // The effect asks for level 3: 2 falls short, 3 itself passes, 5 passes. Without a context
    // there is no level to compare and the check fails; the 9 in that row only labels the failure
    // message.
    const struct
    {
        int level;
        bool withContext;
        float hp;
    } cases[] = {{2, true, 500.0f}, {3, true, 490.0f}, {5, true, 490.0f}, {9, false, 500.0f}};
    for (const auto& c : cases) {
        // A new monster for each row, so that damage from an earlier row does not carry over.
        CEnemy* monster = Monster();
        ExecutionContextPtr context(c.withContext ? CExecutionContext::Alloc(nullptr, monster, c.level, nullptr)
                                                  : nullptr);
        ApplyOnce(monster, check, nullptr, context);
        EXPECT_FLOAT_EQ(HP(monster), c.hp) << c.level;
    }
}

TEST_F(EffectApplicationTest, ListsKeepTheFocusOnATarget)
{
    CEnemy* monster = Monster();
    Memory::RefCntPtr<CFocusObject> focus(CFocusObject::Alloc());
    // Two timed children become two separate entries, and both must hold the very focus object
    // passed in, which is why pointers are compared and not contents.
    ApplyOnce(monster, Load("<effect type=\"list\">" + Timed("2", kDamage10) + Timed("4", kDamage10) + "</effect>"),
              nullptr, nullptr, focus);
    ASSERT_EQ(Running(monster), 2u);
    for (const auto& entry : monster->GetAppliedEffectContainer()->GetEffects())
        EXPECT_EQ(entry.mEffect->mFocus.Get(), focus.Get());
}

TEST_F(EffectApplicationTest, AnAreaOnATargetReachesWhatIsAroundIt)
{
    // With an area of 2 around x = 5, the monster at 6.5 is 1.5 away and is hit, and the one at 12
    // is 7 away and is spared. The wall at 5.5 is well within reach, so only the filter keeps it
    // out.
    CEnemy* centre = Monster(5.0f, 5.0f);
    CEnemy* near = Monster(6.5f, 5.0f);
    CEnemy* far = Monster(12.0f, 5.0f);
    CPhysical* wall = Spawn(PHYSICAL_WALL, 5.5f, 5.0f);
    mScene->UpdateScene();
    ApplyOnce(centre, Load("<effect type=\"area\"><area value=\"2\"/><filter value=\"monster\"/>" + kDamage10
                           + "</effect>"));
    // The area takes in its own target, not just the neighbours.
    EXPECT_FLOAT_EQ(HP(centre), 490.0f);
    EXPECT_FLOAT_EQ(HP(near), 490.0f);
    EXPECT_FLOAT_EQ(HP(far), 500.0f);
    EXPECT_FALSE(wall->IsMarkedForDelete());
}

TEST_F(EffectApplicationTest, ARayOfLengthZeroStillFindsWhatLiesAtItsStart)
{
    // The ray starts at (5, 3), two units ahead of the caster at (5, 5), exactly where the second
    // monster stands. The third is three units to the side of that point and the caster two units
    // behind it, so a ray of length 0 must miss both.
    CEnemy* caster = Monster(5.0f, 5.0f);
    CEnemy* ahead = Monster(5.0f, 3.0f);
    CEnemy* aside = Monster(8.0f, 3.0f);
    // Facing up the screen: offset-y moves the start two units ahead.
    caster->SetRotation(0);
    mScene->UpdateScene();
    ApplyOnce(caster, Load("<effect type=\"ray\"><area value=\"0\"/><filter value=\"monster\"/>"
                           "<offset-x value=\"0\"/><offset-y value=\"2\"/>"
                           + kDamage10 + "</effect>"));
    EXPECT_FLOAT_EQ(HP(ahead), 490.0f);
    EXPECT_FLOAT_EQ(HP(aside), 500.0f);
    EXPECT_FLOAT_EQ(HP(caster), 500.0f);
}

TEST_F(EffectApplicationTest, ALastingPerformanceWithoutItsOwnSourceIsRefused)
{
    CEnemy* monster = Monster();
    const int damage = Load(kDamage10);
    // Built by hand to get a state that the guard must catch: a duration above 0 makes it a
    // lasting effect, and no source is set on it.
    Memory::RefCntPtr<CAppliedEffect> effect(CAppliedEffect::Alloc());
    effect->mOffset = damage;
    effect->mDuration = 2.0f;
    const std::string printed = StderrOf([&] { mEffects->Perform(monster, effect, 1.0f); });
    EXPECT_NE(printed.find("ERROR: AppliedEffect is attached to actor, but it's meAsSource field is NULL"),
              std::string::npos);
    EXPECT_NE(printed.find("ABORTING EXECUTION (happily)"), std::string::npos);
    // Printing the error is not enough: the damage must not have been carried out either.
    EXPECT_FLOAT_EQ(HP(monster), 500.0f);
}

TEST_F(EffectApplicationTest, OtherSubsystemsPerformTheirTypesOnceRegistered)
{
    CEnemy* monster = Monster();
    const int summon = Load("<effect type=\"summon\"/>");
    // With no action registered the effect does nothing but print a message naming the type.
    EXPECT_NE(StderrOf([&] { ApplyOnce(monster, summon); }).find("summon"), std::string::npos);

    std::vector<CEffectManager::SActionCall> calls;
    // The action holds a reference to the local vector, so it has to be taken out again before the
    // test ends; passing nullptr below does that.
    mEffects->SetExternalAction(EffectTypes::etSummon,
                                [&calls](const CEffectManager::SActionCall& call) { calls.push_back(call); });
    Memory::RefCntPtr<CEffectSource> source(new CEffectSource());
    ApplyOnce(monster, summon, source);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mOffset, summon);
    EXPECT_EQ(calls[0].mTarget, monster);
    EXPECT_EQ(calls[0].mSource.Get(), source.Get());
    mEffects->SetExternalAction(EffectTypes::etSummon, nullptr);
    EXPECT_FALSE(mEffects->HasExternalAction(EffectTypes::etSummon));
}

TEST_F(EffectApplicationTest, HandlesApplyForAnInstantForGoodAndAtAPlace)
{
    CEnemy* monster = Monster(5.0f, 5.0f);
    mScene->UpdateScene();
    // The offset is not needed here: Handle() is called after each Load and forwards to the effect
    // just loaded.
    Load(kDamage10);
    CEffectHandle* handle = Handle();
    handle->Apply(monster, nullptr, nullptr);
    EXPECT_FLOAT_EQ(HP(monster), 490.0f);

    Memory::RefCntPtr<CEffectSource> passive(new CEffectSource());
    // The source serves as the key for removal. Forty steps bring 490 down to 480; once
    // RemoveEffects has been given the same source, forty more change nothing. The small tolerance
    // covers the rounding of many float steps.
    handle->ApplyPermanent(monster, passive, nullptr);
    Steps(monster->GetAppliedEffectContainer(), 40);
    EXPECT_NEAR(HP(monster), 480.0f, 0.01f);
    monster->GetAppliedEffectContainer()->RemoveEffects(passive);
    Steps(monster->GetAppliedEffectContainer(), 40);
    EXPECT_NEAR(HP(monster), 480.0f, 0.01f);

    Load("<effect type=\"area\"><area value=\"1\"/><filter value=\"monster\"/>" + kDamage10 + "</effect>");
    // No target is named, only a point. The monster at (5, 5) is half a unit from it, inside the
    // area of 1.
    Handle()->PerformAt(sf::Vector2f(5.5f, 5.0f), nullptr, nullptr);
    EXPECT_NEAR(HP(monster), 470.0f, 0.01f);
}

}  // namespace
