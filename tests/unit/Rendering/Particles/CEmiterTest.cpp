// The emitter: slot growth against the emission speed, where particles
// start, what they start with, and how placement ends.
#include "Rendering/Particles/Emitters/CEmiter.h"

#include "../../Support/WorldFixture.h"
#include "Rendering/Particles/CParticle.h"
#include "Utils/CRand.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using part::CParticle;
using part::emiter::CEmiter;
using part::emiter::SEmiterTemplate;

namespace {

// Calls CEmiter::Emit on an array owned by the test and checks how many slots open and what fills
// the dead ones. Emit takes the array, the active count, the total count and the step in seconds.
// It returns the new active count, which the caller passes into the next call, while time not yet
// spent stays in the emitter's accumulator. An emitter stands at a map point, follows a physical
// or has no place, and without a place it answers 0. LivingTemplate gives a life of 0.5, so that
// what is emitted counts as alive.
SEmiterTemplate LivingTemplate()
{
    SEmiterTemplate t;
    t.lifeMin = t.lifeMax = 0.5f;
    return t;
}

// One run of the growth test. The vectors steps and active are read in parallel and must have the
// same length.
struct SGrowthCase
{
    const char* name;
    float speed;
    std::vector<float> steps;
    std::vector<unsigned> active;  // after each step
    float accumulator;             // after the last step
};

// Without this, gtest would print a failing parameter as raw bytes.
void PrintTo(const SGrowthCase& c, std::ostream* os)
{
    *os << c.name;
}

class CEmiterGrowthTest : public ::testing::TestWithParam<SGrowthCase>
{
};

// In the first case 0.025 s is above the speed of 0.01, so a slot opens. Its cost of 0.08 is more
// than the time gathered, and the accumulator goes back to 0 instead of carrying a debt.
TEST_P(CEmiterGrowthTest, OpensSlotsAtGrowingCost)
{
    const SGrowthCase& c = GetParam();
    SEmiterTemplate t = LivingTemplate();
    t.speed = c.speed;
    CEmiter emiter(t, sf::Vector2f(1.0f, 1.0f));
    std::vector<CParticle> particles(10);
    unsigned active = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        active = emiter.Emit(particles.data(), active, 10, c.steps[i]);
        EXPECT_EQ(active, c.active[i]) << "step " << i;
    }
    EXPECT_NEAR(emiter.GetAccumulator(), c.accumulator, 1e-6f);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Speeds, CEmiterGrowthTest,
                         ::testing::Values(
                             // One slot per logic step at the default speed.
                             SGrowthCase{"DefaultSpeedOnePerStep", 0.01f, {0.025f, 0.025f, 0.025f}, {1, 2, 3}, 0.0f},
                             // 0.08, 0.32 and 1.28 of one second: three slots, then reset.
                             SGrowthCase{"LongStepThreeSlots", 0.01f, {1.0f}, {3}, 0.0f},
                             // What is left stays only while positive.
                             SGrowthCase{"RemainderKeptOnlyWhenPositive", 0.01f, {0.015f, 0.015f}, {1, 2}, 0.0f},
                             // Below the speed nothing opens and the time is kept.
                             SGrowthCase{"BelowTheSpeedTimeGathers", 0.01f, {0.004f, 0.004f}, {0, 0}, 0.008f},
                             // Never above the count.
                             SGrowthCase{"NeverAboveTheCount", 1e-9f, {0.025f}, {10}, 0.0f}),
                         [](const ::testing::TestParamInfo<SGrowthCase>& info) { return std::string(info.param.name); });

TEST(CEmiterTest, SpeedOfZeroOrLessIsRefusedAndNeverStalls)
{
    SEmiterTemplate t = LivingTemplate();
    CEmiter emiter(t, sf::Vector2f(0.0f, 0.0f));
    // Slot costs grow from the speed, so with 0 or less the gathered time would never be used up.
    // SetSpeed ignores such values and the default of 0.01 stays.
    emiter.SetSpeed(0.0f);
    emiter.SetSpeed(-1.0f);
    EXPECT_FLOAT_EQ(emiter.GetSpeed(), 0.01f);
    // A template that holds such a speed anyway opens nothing and returns.
    t.speed = -0.5f;
    CEmiter broken(t, sf::Vector2f(0.0f, 0.0f));
    std::vector<CParticle> particles(4);
    EXPECT_EQ(broken.Emit(particles.data(), 0, 4, 0.025f), 0u);
}

// The angle is measured from the y axis: the offset is sine times radius in x and cosine times
// radius in y. A radius of 1 map unit is 64 pixels, around a centre at (128, 192).
TEST(CEmiterTest, CircleStartsBelowOrRightOfTheCentre)
{
    SEmiterTemplate t = LivingTemplate();
    t.circle = true;
    t.radiusMin = t.radiusMax = 1.0f;
    for (float angle : {0.0f, 1.5708f}) {
        t.angleMin = t.angleMax = angle;
        CEmiter emiter(t, sf::Vector2f(2.0f, 3.0f));
        std::vector<CParticle> particles(1);
        ASSERT_EQ(emiter.Emit(particles.data(), 0, 1, 0.025f), 1u);
        const float dx = angle == 0.0f ? 0.0f : 64.0f;
        const float dy = angle == 0.0f ? 64.0f : 0.0f;
        EXPECT_NEAR(particles[0].x, 128.0f + dx, 0.01f);
        EXPECT_NEAR(particles[0].y, 192.0f + dy, 0.01f);
    }
}

// A fresh CParticle is dead, so slot 0 is filled from the template, while slot 1 is given life and
// must not be overwritten. Equal ends in every range make the result exact. The force of the mods
// becomes the starting velocity, and the alpha is 0.4 * 255 = 102 in place of the template's 7.
TEST(CEmiterTest, RevivedParticleTakesTheTemplatesValues)
{
    SEmiterTemplate t;
    t.lifeMin = t.lifeMax = 0.4f;
    t.sizeMin = t.sizeMax = 2.0f;
    t.rotationMin = t.rotationMax = 30.0f;
    t.colorMin = t.colorMax = sf::Color(10, 20, 30, 7);
    t.textureStart = t.textureEnd = 3;
    t.modsMin.forceX = t.modsMax.forceX = 5.0f;
    t.modsMin.forceY = t.modsMax.forceY = -6.0f;
    t.modsMin.lifeRate = t.modsMax.lifeRate = 0.5f;
    CEmiter emiter(t, sf::Vector2f(0.5f, 0.25f));
    std::vector<CParticle> particles(2);
    particles[1].life = 0.9f;  // alive: left alone
    emiter.Emit(particles.data(), 1, 2, 0.025f);
    const CParticle& p = particles[0];
    EXPECT_FLOAT_EQ(p.x, 32.0f);
    EXPECT_FLOAT_EQ(p.y, 16.0f);
    EXPECT_FLOAT_EQ(p.size, 2.0f);
    EXPECT_FLOAT_EQ(p.rotation, 30.0f);
    // The alpha follows the life, whatever the template's alpha.
    EXPECT_EQ(p.color, sf::Color(10, 20, 30, 102));
    EXPECT_EQ(p.texture, 3);
    EXPECT_FLOAT_EQ(p.vx, 5.0f);
    EXPECT_FLOAT_EQ(p.vy, -6.0f);
    EXPECT_FLOAT_EQ(p.lifeRate, 0.5f);
    EXPECT_FLOAT_EQ(particles[1].life, 0.9f);
}

TEST(CEmiterTest, TextureIndexStaysInItsRange)
{
    SEmiterTemplate t = LivingTemplate();
    t.textureStart = 2;
    t.textureEnd = 5;
    CEmiter emiter(t, sf::Vector2f(0.0f, 0.0f));
    std::vector<CParticle> particles(200);
    // All 200 slots are already active and no time passes, so nothing grows; dead particles among
    // the active ones are filled all the same.
    emiter.Emit(particles.data(), 200, 200, 0.0f);
    for (const CParticle& p : particles) {
        EXPECT_GE(p.texture, 2);
        // The end is exclusive here: only 2, 3 and 4 can come up. Where start equals end, as in
        // the test above, that single index is used.
        EXPECT_LT(p.texture, 5);
    }
}

TEST(CEmiterTest, UnplacedEmitsNothing)
{
    CEmiter emiter(LivingTemplate());
    std::vector<CParticle> particles(3);
    EXPECT_FALSE(emiter.IsPlaced());
    // The answer is 0 although 2 slots were active and a whole second was passed, and the dead
    // particle is not revived.
    EXPECT_EQ(emiter.Emit(particles.data(), 2, 3, 1.0f), 0u);
    EXPECT_LE(particles[0].life, 0.0f);
}

class CEmiterFollowTest : public WorldFixture
{
};

TEST_F(CEmiterFollowTest, FollowsTheObjectUntilItIsDestroyed)
{
    CPhysical* bullet = Spawn(PHYSICAL_BULLET, 3.0f, 4.0f);
    CEmiter emiter(LivingTemplate(), bullet);
    std::vector<CParticle> particles(4);
    unsigned active = emiter.Emit(particles.data(), 0, 4, 0.025f);
    EXPECT_EQ(active, 1u);
    EXPECT_FLOAT_EQ(particles[0].x, 192.0f);
    EXPECT_FLOAT_EQ(particles[0].y, 256.0f);
    EXPECT_TRUE(emiter.Follows(bullet));

    mManager->DestroyPhysical(bullet);
    // No Emit lies between the destruction and this check, so the emitter lets go of the object
    // when it is destroyed, not at its next step.
    EXPECT_FALSE(emiter.IsPlaced());
    // One particle was active, yet Emit answers 0, the same as for an emitter that never had a
    // place.
    EXPECT_EQ(emiter.Emit(particles.data(), active, 4, 0.025f), 0u);
    EXPECT_EQ(emiter.GetPlacement(), CEmiter::UNPLACED);
}

}  // namespace
