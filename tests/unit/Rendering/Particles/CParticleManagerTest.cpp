// The manager's life cycle of particle systems: starting by handle, emitting,
// fading, ending, following objects, clearing; the pool's counters.
#include "Rendering/Particles/CParticleManager.h"

#include "../../Support/ScratchDir.h"
#include "../../Support/StderrCapture.h"
#include "../../Support/WorldFixture.h"
#include "Rendering/Particles/Affectors/CIncremental.h"
#include "Rendering/Particles/Affectors/CPointMass.h"
#include "Rendering/Particles/CParticlePool.h"
#include "Rendering/Particles/CParticleSystem.h"
#include "Rendering/Particles/Emitters/CEmiter.h"
#include "Utils/StringUtils.h"

#include <gtest/gtest.h>
#include <string>

using namespace part;

namespace {

const float kStep = 0.025f;

// Systems: "puff" (one-second particles), "flash" (particles born dead),
// "pull" (a point mass merged with a drift), "mass" (the point mass alone).
const char* const kParticles = R"(<root type="particles">
  <emiter name="short"><life min="1" max="1"/><mods><life min="4" max="4"/></mods></emiter>
  <emiter name="stillborn"/>
  <affector type="incremental" name="drift"><velocity x="10" y="0"/></affector>
  <affector type="pointmass" name="well"><mass value="1"/><field min="1" max="4"/></affector>
  <affector type="merge" name="both" a="well" b="drift"/>
  <particlesystem name="puff" emiter="short" affector="drift" count="5"/>
  <particlesystem name="flash" emiter="stillborn" affector="drift" count="5"/>
  <particlesystem name="pull" emiter="short" affector="both" count="5"/>
  <particlesystem name="mass" emiter="short" affector="well" count="5"/>
</root>)";

class CParticleManagerTest : public WorldFixture
{
protected:
    // GoogleTest calls only the most derived SetUp, so the base fixture's world must be set up
    // here explicitly.
    void SetUp() override
    {
        WorldFixture::SetUp();
        mParticles = CParticleManager::GetSingleton();
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs without
        // its templates.
        ASSERT_TRUE(mParticles->LoadConfiguration(mDir.Write("particles.xml", kParticles)));
    }

    static EffectHandle Handle(const char* name) { return StringUtils::GetStringHash(name); }

    // Adds a system, then fetches it as the newest in the list, so nothing may add another in
    // between. The pointer is borrowed: once Update or ClearParticles drops the system it must not
    // be used again. A duration of zero leaves the length to the template.
    CParticleSystem* Start(const char* name, float duration = 0.0f)
    {
        if (!mParticles->QuickAddParticleSystem(Handle(name), duration))
            return nullptr;
        return static_cast<CParticleSystem*>(mParticles->GetNewestSystem());
    }

    static emiter::CEmiter* EmiterOf(IParticleSystem* system)
    {
        // The cast is unchecked and relies on the templates above using plain emitters.
        return static_cast<emiter::CEmiter*>(system->GetEmiter());
    }

    // Steps until the system list is empty; the steps taken, or -1.
    int StepsUntilEmpty(int limit)
    {
        // The limit keeps a system that never ends from hanging the test; the -1 then fails the
        // callers' lower bounds.
        for (int i = 1; i <= limit; ++i) {
            mParticles->Update(kStep);
            if (mParticles->GetSystems().empty())
                return i;
        }
        return -1;
    }

    ScratchDir mDir;
    CParticleManager* mParticles = nullptr;
};

TEST_F(CParticleManagerTest, JoinsTheFrameListenersAndLayerForty)
{
    EXPECT_EQ(mParticles->GetZIndex(), 40);
    EXPECT_TRUE(mParticles->mVisible);
    EXPECT_FALSE(mParticles->FramesDuringPause(EPV_PAUSED));
    EXPECT_FALSE(mParticles->FramesDuringPause(EPV_FROZEN));
}

TEST_F(CParticleManagerTest, UnknownHandleAddsNothing)
{
    // The call's result is checked inside the lambda, while the outer comparison takes the
    // complete error text, newline included.
    EXPECT_EQ(StderrOf([&] { EXPECT_FALSE(mParticles->QuickAddParticleSystem(Handle("nothing"), 1.0f)); }),
              "ERROR: CParticleManager - invalid particle system template handle\n");
    EXPECT_TRUE(mParticles->GetSystems().empty());
}

TEST_F(CParticleManagerTest, DurationIsDrawnOrTheCallersWhenPositive)
{
    EXPECT_FLOAT_EQ(Start("puff", 0.5f)->GetDuration(), 0.5f);
    // Zero and negative durations both count as not given, so the length is drawn between 10 and
    // 15 seconds.
    for (float duration : {0.0f, -2.0f}) {
        const float drawn = Start("puff", duration)->GetDuration();
        EXPECT_GE(drawn, 10.0f);
        EXPECT_LE(drawn, 15.0f);
    }
    CParticleSystem* system = Start("puff");
    EXPECT_EQ(system->GetState(), State::EMITTING);
    EXPECT_EQ(system->TotalParticles(), 5u);
    // Slots are reserved at the start, but no particle lives before the first Update.
    EXPECT_EQ(system->AliveParticles(), 0u);
    EXPECT_FALSE(EmiterOf(system)->IsPlaced());
}

TEST_F(CParticleManagerTest, BurstAtAPointEmitsFadesAndEnds)
{
    CParticleSystem* system = Start("puff", 0.1f);
    EmiterOf(system)->PlaceAt(sf::Vector2f(2.0f, 2.0f));
    mParticles->Update(kStep);
    EXPECT_EQ(system->AliveParticles(), 1u);
    // Tile 2 lies at pixel 128, so one tile is 64 pixels. The drift of 10 per second already acts
    // in the step of birth: 128 + 10 * 0.025 = 128.25.
    EXPECT_FLOAT_EQ(system->GetParticles()[0].x, 128.0f + 10.0f * kStep);
    // Emission stops after 0.1 s; particles of one second at rate 4 live 0.25 s.
    const int steps = StepsUntilEmpty(40);
    // Emission lasts about 4 steps and the last particle about 10 more, so the end falls near step
    // 14, one of which is already done. The bounds leave room for float rounding. From here on the
    // system pointer is stale.
    EXPECT_GT(steps, 4);
    EXPECT_LT(steps, 20);
}

TEST_F(CParticleManagerTest, ParticlesBornDeadEndTheSystemOnceASlotOpened)
{
    CParticleSystem* system = Start("flash");
    EmiterOf(system)->PlaceAt(sf::Vector2f(1.0f, 1.0f));
    // One step is enough, although the drawn duration is far from over: the system ends because
    // its particles have no life, not because its time ran out.
    mParticles->Update(kStep);
    EXPECT_TRUE(mParticles->GetSystems().empty());
}

TEST_F(CParticleManagerTest, TrailEndsOnceItsBulletDiedAndItsParticlesFaded)
{
    CPhysical* bullet = Spawn(PHYSICAL_BULLET, 5.0f, 5.0f);
    // The long duration makes sure that the bullet's death, not the clock, ends the trail.
    CParticleSystem* trail = Start("puff", 100.0f);
    EmiterOf(trail)->Follow(bullet);
    for (int i = 0; i < 4; ++i)
        mParticles->Update(kStep);
    ASSERT_EQ(trail->AliveParticles(), 4u);
    mManager->DestroyPhysical(bullet);
    // The emitter lost its object: no more emission, the embers fade (0.25 s).
    const int steps = StepsUntilEmpty(40);
    // The youngest particle has nearly its full 0.25 s left, which is 10 steps; the range allows
    // for rounding and for the step that removes the system.
    EXPECT_GE(steps, 10);
    EXPECT_LE(steps, 12);
}

TEST_F(CParticleManagerTest, RemoveFromPhysicalLetsGoOnlyTheNamedTemplate)
{
    CPhysical* caster = Spawn(PHYSICAL_MONSTER, 3.0f, 3.0f);
    CParticleSystem* puff = Start("puff");
    EmiterOf(puff)->Follow(caster);
    CParticleSystem* pull = Start("pull");
    EmiterOf(pull)->Follow(caster);
    mParticles->RemoveFromPhysical(caster, Handle("pull"));
    EXPECT_TRUE(EmiterOf(puff)->Follows(caster));
    EXPECT_FALSE(EmiterOf(pull)->IsPlaced());
    // Handle 0 names no template and releases whatever still follows the object, here the
    // remaining puff.
    mParticles->RemoveFromPhysical(caster, 0);
    EXPECT_FALSE(EmiterOf(puff)->IsPlaced());
}

TEST_F(CParticleManagerTest, DestroyingTheObjectUnplacesItsEmitters)
{
    CPhysical* caster = Spawn(PHYSICAL_MONSTER, 3.0f, 3.0f);
    CParticleSystem* puff = Start("puff");
    EmiterOf(puff)->Follow(caster);
    // The system itself stays in the list, so its emitter can still be asked afterwards; only the
    // link to the object is cut.
    mManager->DestroyPhysical(caster);
    EXPECT_FALSE(EmiterOf(puff)->IsPlaced());
}

TEST_F(CParticleManagerTest, ClearParticlesKeepsTheTemplates)
{
    Start("puff");
    Start("flash");
    mParticles->ClearParticles();
    EXPECT_TRUE(mParticles->GetSystems().empty());
    // Starting again succeeds only if the template survived the clearing. Cleanup below goes
    // further and drops the templates too.
    EXPECT_NE(Start("puff"), nullptr);
    mParticles->Cleanup();
    EXPECT_TRUE(mParticles->GetSystems().empty());
    EXPECT_FALSE(mParticles->HasSystemTemplate(Handle("puff")));
    EXPECT_EQ(mParticles->FindAffector(Handle("foo")), nullptr);
}

TEST_F(CParticleManagerTest, HiddenAndHeldSystemsDoNotStep)
{
    CParticleSystem* system = Start("puff");
    // The emitter is placed first, so that the missing particles can only come from the state and
    // not from a missing position.
    EmiterOf(system)->PlaceAt(sf::Vector2f(1.0f, 1.0f));
    for (State::SystemState state : {State::HIDDEN, State::HELD}) {
        system->SetState(state);
        mParticles->Update(kStep);
        EXPECT_EQ(system->AliveParticles(), 0u);
        EXPECT_FLOAT_EQ(system->GetSystemAge(), 0.0f);
    }
}

TEST_F(CParticleManagerTest, AssignPhysicalReachesOnlyAPlainPointMass)
{
    CPhysical* target = Spawn(PHYSICAL_MONSTER, 3.0f, 3.0f);
    // This is the loaded affector itself, the one the "mass" system works with, which is why the
    // assignment made through that system shows up in its count.
    affector::CPointMass* well = static_cast<affector::CPointMass*>(mParticles->FindAffector(Handle("well")));
    ASSERT_NE(well, nullptr);
    // The merge goes first: after "mass" the count would already be 1 and a zero could no longer
    // show that the merge passed nothing on.
    Start("pull")->AssignPhysical(target);  // a merge answers "Merge"
    EXPECT_EQ(well->CountPhysicals(), 0u);
    Start("mass")->AssignPhysical(target);
    EXPECT_EQ(well->CountPhysicals(), 1u);
}

TEST_F(CParticleManagerTest, PoolCountsArrays)
{
    CParticlePool* pool = CParticlePool::GetSingleton();
    // The allocation counter is compared with its value before the test, so earlier allocations do
    // not matter.
    const uint32_t before = pool->mArraysAllocated;
    Start("puff");
    Start("flash");
    // Two systems of five particles each take one array apiece, whether or not a particle has been
    // emitted yet.
    EXPECT_EQ(pool->mParticlesNow, 10u);
    EXPECT_EQ(pool->mArraysAllocated, before + 2);
    mParticles->ClearParticles();
    EXPECT_EQ(pool->mParticlesNow, 0u);
    // The peak stays at 10 after the arrays are given back, while the current count falls to zero.
    EXPECT_EQ(pool->mParticlesMost, 10u);
    EXPECT_EQ(pool->mArraysReleased, 2u);
}

}  // namespace
