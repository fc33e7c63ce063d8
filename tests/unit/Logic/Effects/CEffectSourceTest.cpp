// Effect sources: the actor behind a chain, the debug print of every kind, and
// a lasting effect that outlives the objects its source names.
#include "Logic/Effects/CEffectSource.h"

#include "../../Support/StderrCapture.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/CActor.h"
#include "Logic/CBullet.h"
#include "Logic/CDetector.h"
#include "Logic/Effects/CAppliedEffect.h"
#include "../../Support/WorldFixture.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Memory::RefCntPtr;

// Gives the ability a name straight from the test, since the printed lines below are checked for
// that name.
class NamedAbility : public CAbility
{
public:
    explicit NamedAbility(const std::wstring& name) { mName = name; }
};

class CEffectSourceTest : public WorldFixture
{
protected:
    // Returns everything PrintToStderr writes at the given indent, so the tests compare the whole
    // text, tabs and line ends included, and not just a part of it.
    static std::string Print(const CEffectSource& source, int indent)
    {
        return StderrOf([&] { source.PrintToStderr(indent); });
    }
};

// The usual shape of a source: the primary half holds the ability, the secondary half the actor
// that cast it. The ability is no candidate for the physical source, so the answer comes from the
// secondary half.
TEST_F(CEffectSourceTest, AbilityWithItsCasterGivesTheCaster)
{
    NamedAbility ability(L"bolt");
    CActor* caster = mManager->CreateActor(L"hero");
    // SetSecondary hands back the source it was called on, which lets a new source be filled and
    // given to its counting pointer in one expression.
    RefCntPtr<CEffectSource> source((new CEffectSource(&ability))->SetSecondary(caster));
    EXPECT_EQ(source->DeterminePhysicalSource(), caster);
    EXPECT_EQ(source->mPrimary.GetKind(), CEffectSource::skAbility);
    EXPECT_TRUE(source->mValid);
}

TEST_F(CEffectSourceTest, TheActorIsFoundThroughAChain)
{
    NamedAbility ability(L"bolt");
    CActor* caster = mManager->CreateActor(L"hero");
    CPhysical* target = Spawn(PHYSICAL_MONSTER, 1, 1);
    RefCntPtr<CEffectSource> cast((new CEffectSource(&ability))->SetSecondary(caster));
    RefCntPtr<CEffectSource> ray(new CEffectSource());
    // The target is stored under the kind skPhysical, not skActor, so it must not be taken for the
    // actor behind the effect even though it stands in the outermost source.
    ray->mPrimary.SetPhysical(CEffectSource::skPhysical, target);
    // The link makes the search go on in the cast: ray has no actor of its own, its secondary
    // leads to cast, and the secondary of cast holds the caster.
    ray->mSecondary.SetNext(cast);
    EXPECT_EQ(ray->DeterminePhysicalSource(), caster);
}

TEST_F(CEffectSourceTest, ActorsOnBothSidesConfuseItAndTheSecondaryWins)
{
    CActor* a = mManager->CreateActor(L"a");
    CActor* b = mManager->CreateActor(L"b");
    RefCntPtr<CEffectSource> source(new CEffectSource());
    source->mPrimary.SetPhysical(CEffectSource::skActor, a);
    source->SetSecondary(b);
    // The capture starts only after both halves are set, so the exact comparison below covers just
    // what the search itself prints. The message is a report, not a failure: an actor is still
    // returned.
    StderrCapture captured;
    EXPECT_EQ(source->DeterminePhysicalSource(), b);
    EXPECT_EQ(captured.Take(), "ah! confused while determining physical source!\n");
}

TEST_F(CEffectSourceTest, PrintsBothHalvesWithTheirIndent)
{
    NamedAbility ability(L"bolt");
    RefCntPtr<CEffectSource> source(new CEffectSource(&ability));
    EXPECT_EQ(Print(*source, 0), "prim: Ability: bolt\nsec:  NONE\n");
    // The indent is a count of tabs and goes before both lines: 0 gives none, 2 gives two tabs
    // before "prim" and two before "sec".
    EXPECT_EQ(Print(*source, 2), "\t\tprim: Ability: bolt\n\t\tsec:  NONE\n");
}

TEST_F(CEffectSourceTest, PrintsEveryKind)
{
    NamedAbility ability(L"nova");
    CActor* actor = mManager->CreateActor(L"hero");
    // The coordinates are printed with six decimals, so 2 and 3 must come out as 2.000000 and
    // 3.000000 in the Actor line. The generic physical line uses the same actor but carries no
    // position.
    actor->SetPosition(sf::Vector2f(2, 3), true);
    CBullet* bullet = mManager->CreateBullet(L"");
    CDetector* detector = mManager->CreateDetector(L"");
    RefCntPtr<CAppliedEffect> effect(CAppliedEffect::Alloc());
    effect->mOffset = 17;
    // One buffer serves several rows. Each row formats into it and copies the text into its
    // std::string before the next row's initializer runs, as the entries of a braced list are
    // evaluated in order.
    char buffer[256];

    RefCntPtr<CEffectSource> s(new CEffectSource());
    // Each row pairs a setter for the primary half with the text that must follow "prim: ". The
    // setters capture by reference and do nothing until the loop calls them, while the expected
    // lines are built at once.
    struct Case
    {
        std::function<void()> set;
        std::string line;
    } cases[] = {
        {[&] { s->mPrimary.SetAbility(CEffectSource::skDelayingAbility, &ability); }, "Delaying ability: nova\n"},
        {[&] { s->mPrimary.SetAbility(CEffectSource::skCastingAbility, &ability); }, "Casting ability: nova\n"},
        {[&] { s->mPrimary.SetAppliedEffect(effect); }, "AE for offset 17\n"},
        {[&] { s->mPrimary.SetPhysical(CEffectSource::skActor, actor); },
         (snprintf(buffer, sizeof buffer, "Actor: %p (hero) at 2.000000, 3.000000\n", static_cast<void*>(actor)),
          buffer)},
        {[&] { s->mPrimary.SetPhysical(CEffectSource::skPhysical, actor); },
         (snprintf(buffer, sizeof buffer, "Generic physical: %p (hero)\n", static_cast<void*>(actor)), buffer)},
        {[&] { s->mPrimary.SetPhysical(CEffectSource::skBullet, bullet); },
         (snprintf(buffer, sizeof buffer, "Bullet: %p at 0.000000, 0.000000\n", static_cast<void*>(bullet)), buffer)},
        {[&] { s->mPrimary.SetPhysical(CEffectSource::skDetector, detector); },
         (snprintf(buffer, sizeof buffer, "Detector/explosion: %p at 0.000000, 0.000000\n",
                   static_cast<void*>(detector)),
          buffer)},
        {[&] { s->mPrimary.SetNext(RefCntPtr<CEffectSource>()); }, "Next: NULL\n"},
        {[&] { s->mPrimary.SetNone(); }, "NONE\n"},
    };
    // All rows work on the same source, so each setter also has to replace fully what the row
    // before it left. The secondary half is not touched and must read NONE throughout. An empty
    // link prints "Next: NULL", which keeps it apart from a half that was set to none.
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(Print(*s, 0), "prim: " + c.line + "sec:  NONE\n");
    }
}

TEST_F(CEffectSourceTest, ANestedSourceIsPrintedOneLevelDeeper)
{
    NamedAbility ability(L"bolt");
    RefCntPtr<CEffectSource> inner(new CEffectSource(&ability));
    RefCntPtr<CEffectSource> outer(new CEffectSource());
    outer->mSecondary.SetNext(inner);
    // A link prints its label, ends the line and then prints the inner source with an indent of
    // one more. Here the outer indent is 0, so both inner lines start with a single tab.
    EXPECT_EQ(Print(*outer, 0), "prim: NONE\nsec:  Next: \n\tprim: Ability: bolt\n\tsec:  NONE\n");
}

TEST_F(CEffectSourceTest, AnAbilityKindWithoutAbilityPrintsNone)
{
    RefCntPtr<CEffectSource> source(new CEffectSource());
    // A null ability does not turn the half into the kind none: the label of the kind stays and
    // only the name is replaced by "(none)". Code that prints a source may therefore not assume
    // that an ability kind comes with an ability.
    source->mPrimary.SetAbility(CEffectSource::skCastingAbility, nullptr);
    EXPECT_EQ(Print(*source, 0), "prim: Casting ability: (none)\nsec:  NONE\n");
    source->mPrimary.SetAbility(CEffectSource::skAbility, nullptr);
    EXPECT_EQ(Print(*source, 0), "prim: Ability: (none)\nsec:  NONE\n");
}

// A life drain from a monster that has died: the lasting effect keeps its
// source, which must read none where the monster was.
TEST_F(CEffectSourceTest, ALastingEffectOutlivesTheObjectsOfItsSource)
{
    CActor* monster = mManager->CreateActor(L"slime");
    CBullet* bullet = mManager->CreateBullet(L"");
    RefCntPtr<CAppliedEffect> drain(CAppliedEffect::Alloc());
    // The bullet goes in the primary half and the monster in the secondary. From here on the
    // source is held by the effect alone.
    drain->mSource = (new CEffectSource(bullet))->SetSecondary(monster);
    // Proves that the monster is found while it lives. Without this check the null results below
    // would also pass if the source had never named it.
    ASSERT_EQ(drain->mSource->DeterminePhysicalSource(), monster);

    // Both objects are destroyed while the effect still holds its source, so the source must
    // notice that they are gone and not hand out the old pointers.
    mManager->DestroyPhysical(monster);
    mManager->DestroyPhysical(bullet);

    EXPECT_EQ(drain->mSource->DeterminePhysicalSource(), nullptr);
    EXPECT_EQ(drain->mSource->mPrimary.GetPhysical(), nullptr);
    EXPECT_EQ(drain->mSource->mSecondary.GetActor(), nullptr);
    // The kinds survive the objects: the halves still read Bullet and Actor, with "(none)" in
    // place of address and position, so printing such a source must not touch the destroyed
    // objects.
    EXPECT_EQ(Print(*drain->mSource, 0), "prim: Bullet: (none)\nsec:  Actor: (none)\n");
}

TEST_F(CEffectSourceTest, TheLastHolderFreesTheChainAndTheCountFollows)
{
    // The counter is static and shared by the whole program, so the test compares with the value
    // it found and not with zero.
    const int before = CEffectSource::InstancesCount;
    {
        RefCntPtr<CEffectSource> outer(new CEffectSource());
        // The inner source is held by nothing but this link. That makes two instances in all, and
        // the inner one lives exactly as long as the link does.
        outer->mSecondary.SetNext(RefCntPtr<CEffectSource>(new CEffectSource()));
        EXPECT_EQ(CEffectSource::InstancesCount, before + 2);
        // Replacing the link with itself keeps it alive.
        outer->mSecondary.SetNext(outer->mSecondary.GetNext());
        // During that assignment the link is both the old and the new value. If the old reference
        // were dropped before the new one was taken, the inner source would be freed and the count
        // would fall to before + 1.
        EXPECT_EQ(CEffectSource::InstancesCount, before + 2);
    }
    // When outer leaves the scope, its last reference goes, and with it the link to the inner
    // source, so the count drops by two and not by one.
    EXPECT_EQ(CEffectSource::InstancesCount, before);
}

}  // namespace
