// The seven affectors, each on one particle.
#include "Rendering/Particles/Affectors/CFooAffector.h"
#include "Rendering/Particles/Affectors/CIncremental.h"
#include "Rendering/Particles/Affectors/CMerge.h"
#include "Rendering/Particles/Affectors/CMerge3.h"
#include "Rendering/Particles/Affectors/CPointMass.h"
#include "Rendering/Particles/Affectors/CRandom.h"
#include "Rendering/Particles/Affectors/CSprayAffector.h"

#include "../../Support/WorldFixture.h"
#include "Rendering/Particles/CParticle.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace part;
using namespace part::affector;

namespace {

// Runs each affector's Modify on a hand-made particle and compares the fields with worked values.
// LiveParticle gives the common start: 64 and 128 pixels, which is (1, 2) in map units, and a life
// of 0.5, with the other fields at their defaults. The plain affectors need no world, while
// CPointMass reads the positions of physicals and so is tested on WorldFixture. Affectors are
// built on the stack, and merges and point masses only refer to what they are given.
CParticle LiveParticle()
{
    CParticle p;
    p.x = 64.0f;
    p.y = 128.0f;
    p.life = 0.5f;
    return p;
}

// Velocity, gravity and force all add to the position: x is 64 + (10 + 5) * 0.5 = 71.5 and y is
// 128 - 20 * 0.5 = 118. The life rate is subtracted: 0.5 - 0.2 * 0.5 = 0.4.
TEST(AffectorsTest, IncrementalAddsItsDriftsAndRates)
{
    CIncremental a;
    a.mVelocityX = 10.0f;
    a.mGravityX = 5.0f;
    a.mForceY = -20.0f;
    a.mLifeRate = 0.2f;
    a.mRotationRate = 90.0f;
    a.mSizeRate = 1.0f;
    CParticle p = LiveParticle();
    a.Modify(p, 0.5f);
    EXPECT_FLOAT_EQ(p.x, 71.5f);
    EXPECT_FLOAT_EQ(p.y, 118.0f);
    EXPECT_FLOAT_EQ(p.life, 0.4f);
    EXPECT_FLOAT_EQ(p.rotation, 45.0f);
    EXPECT_FLOAT_EQ(p.size, 1.5f);
    EXPECT_EQ(a.AffectorName(), "Incremental");
}

// Life is held between -1 and 1. A rate of -10 would give 10.5 and is cut to 1; a rate of 10 then
// would give -9 and is cut to -1.
TEST(AffectorsTest, IncrementalLifeNeverRisesAboveOne)
{
    CIncremental a;
    a.mLifeRate = -10.0f;
    CParticle p = LiveParticle();
    a.Modify(p, 1.0f);
    EXPECT_FLOAT_EQ(p.life, 1.0f);
    a.mLifeRate = 10.0f;
    a.Modify(p, 1.0f);
    EXPECT_FLOAT_EQ(p.life, -1.0f);
}

// An untouched CRandom still takes life at 0.001 a second, 0.0005 in half a second, but does not
// move the particle.
TEST(AffectorsTest, RandomTakesItsDefaultLifeEveryStep)
{
    CRandom a;
    CParticle p = LiveParticle();
    a.Modify(p, 0.5f);
    EXPECT_FLOAT_EQ(p.life, 0.5f - 0.0005f);
    EXPECT_FLOAT_EQ(p.x, 64.0f);
    EXPECT_FLOAT_EQ(p.y, 128.0f);
    EXPECT_EQ(a.AffectorName(), "Random");
}

// The draws are random, so 50 rounds check the bounds: x is 64 plus 10 to 20, y is 128 minus 2 to
// 4. Equal ends give a fixed value, as for the size.
TEST(AffectorsTest, RandomMovesWithinItsRanges)
{
    CRandom a;
    a.mVelocityXMin = 10.0f;
    a.mVelocityXMax = 20.0f;
    a.mVelocityYMin = -4.0f;
    a.mVelocityYMax = -2.0f;
    a.mSizeMin = a.mSizeMax = 1.0f;
    for (int i = 0; i < 50; ++i) {
        CParticle p = LiveParticle();
        a.Modify(p, 1.0f);
        EXPECT_GE(p.x, 74.0f);
        EXPECT_LE(p.x, 84.0f);
        EXPECT_GE(p.y, 124.0f);
        EXPECT_LE(p.y, 126.0f);
        EXPECT_FLOAT_EQ(p.size, 2.0f);
    }
}

// The velocity is set, not added to, so the 99s vanish. It is the range's value times the step in
// milliseconds: 2 * 25 = 50. With no rotation the y range points along y; after a quarter turn the
// x range points along x.
TEST(AffectorsTest, SprayAlongTheRotationReplacesTheVelocity)
{
    CSprayAffector a;
    a.mRandomDirection = false;
    a.mYMin = a.mYMax = 2.0f;
    CParticle p = LiveParticle();
    p.vx = 99.0f;
    p.vy = 99.0f;
    a.Modify(p, 0.025f);
    EXPECT_NEAR(p.vx, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.vy, 50.0f);
    // Rotation is taken as radians: a quarter turn sprays along x.
    p.rotation = 1.5707963f;
    a.mXMin = a.mXMax = 1.0f;
    a.Modify(p, 0.025f);
    EXPECT_NEAR(p.vx, 25.0f, 1e-3f);
    EXPECT_NEAR(p.vy, 0.0f, 1e-3f);
    EXPECT_EQ(a.AffectorName(), "Spray");
}

// A random direction turns the spray without stretching it: 3 at a step of 10 ms is a speed of 30
// at any angle.
TEST(AffectorsTest, RandomSprayKeepsItsLength)
{
    CSprayAffector a;
    a.mXMin = a.mXMax = a.mYMin = a.mYMax = 3.0f;
    for (int i = 0; i < 20; ++i) {
        CParticle p = LiveParticle();
        a.Modify(p, 0.01f);
        EXPECT_NEAR(std::hypot(p.vx, p.vy), 30.0f, 1e-3f);
    }
}

// Nested merges run an affector once for each place it is listed. Both grow and move are reached
// twice, so size is 1 + 2 = 3 and x is 64 + 2 * 64 = 192; foo changes nothing.
TEST(AffectorsTest, MergesPassDownInOrder)
{
    CIncremental grow;
    grow.mSizeRate = 1.0f;
    CIncremental move;
    move.mVelocityX = 64.0f;
    CFooAffector foo;
    CMerge inner(&grow, &move);
    CMerge outer(&inner, &foo);
    CMerge3 three(&outer, &grow, &move);
    CParticle p = LiveParticle();
    three.Modify(p, 1.0f);
    EXPECT_FLOAT_EQ(p.size, 3.0f);
    EXPECT_FLOAT_EQ(p.x, 192.0f);
    EXPECT_EQ(inner.AffectorName(), "Merge");
    EXPECT_EQ(three.AffectorName(), "Merge3");
    EXPECT_EQ(foo.AffectorName(), "Foo");
}

TEST(AffectorsDeathTest, MergeOfNothingIsABrokenInvariant)
{
    CFooAffector foo;
    // The pattern is the text of a failed assert, in which g++ shows NULL as __null, so the test
    // depends on the compiler's spelling and on asserts being enabled.
    EXPECT_DEATH(CMerge(&foo, nullptr), "m_b != __null");
    EXPECT_DEATH(CMerge3(&foo, &foo, nullptr), "m_c != __null");
}

class CPointMassTest : public WorldFixture
{
};

// The pull is mass * step / squared distance: 2 * 0.5 / 4 = 0.25. The far object's squared
// distance of 25 is over the outer limit of 16.
TEST_F(CPointMassTest, PullsWithinTheOuterRadiusOnly)
{
    CPointMass pm;
    pm.mMass = 2.0f;
    pm.mInnerRadiusSquared = 1.0f;
    pm.mOuterRadiusSquared = 16.0f;
    CPhysical* near = Spawn(PHYSICAL_MONSTER, 3.0f, 2.0f);  // 2 units right of the particle
    CPhysical* far = Spawn(PHYSICAL_MONSTER, 1.0f, 7.0f);   // 5 units below: ignored
    pm.AddPhysical(near);
    pm.AddPhysical(far);
    CParticle p = LiveParticle();  // at (1, 2) map units
    pm.Modify(p, 0.5f);
    EXPECT_FLOAT_EQ(p.vx, 2.0f * 0.5f / 4.0f);
    EXPECT_FLOAT_EQ(p.vy, 0.0f);
    EXPECT_EQ(pm.AffectorName(), "PointMass");
}

// The squared distance of 1 is raised to the inner limit of 4, giving -1 * 1 / 4 = -0.25, away
// from the object below.
TEST_F(CPointMassTest, InnerRadiusCapsThePullAndNegativeMassPushes)
{
    CPointMass pm;
    pm.mMass = -1.0f;
    pm.mInnerRadiusSquared = 4.0f;
    pm.mOuterRadiusSquared = 100.0f;
    pm.AddPhysical(Spawn(PHYSICAL_MONSTER, 1.0f, 3.0f));  // one unit below
    CParticle p = LiveParticle();
    pm.Modify(p, 1.0f);
    EXPECT_FLOAT_EQ(p.vy, -0.25f);
}

// The object stands exactly on the particle. With the radii left at their defaults even a distance
// of 0 is outside the field, so nothing is divided by it.
TEST_F(CPointMassTest, WithoutAFieldEveryObjectIsSkipped)
{
    CPointMass pm;
    pm.mMass = 5.0f;
    pm.AddPhysical(Spawn(PHYSICAL_MONSTER, 1.0f, 2.0f));
    CParticle p = LiveParticle();
    pm.Modify(p, 1.0f);
    EXPECT_FLOAT_EQ(p.vx, 0.0f);
    EXPECT_FLOAT_EQ(p.vy, 0.0f);
}

TEST_F(CPointMassTest, DestroyedObjectLeavesTheList)
{
    CPointMass pm;
    pm.mMass = 1.0f;
    pm.mInnerRadiusSquared = 1.0f;
    pm.mOuterRadiusSquared = 100.0f;
    CPhysical* doomed = Spawn(PHYSICAL_MONSTER, 2.0f, 2.0f);
    pm.AddPhysical(doomed);
    pm.AddPhysical(doomed);  // listed twice, as "add-to-pm" may do
    EXPECT_EQ(pm.CountPhysicals(), 2u);
    // One destruction must remove both entries; a single one left over would be read by the next
    // Modify.
    mManager->DestroyPhysical(doomed);
    EXPECT_EQ(pm.CountPhysicals(), 0u);
    CParticle p = LiveParticle();
    pm.Modify(p, 1.0f);  // reads no freed object
    EXPECT_FLOAT_EQ(p.vx, 0.0f);
}

}  // namespace
