// Bullets: fading by lifetime and range (with and without the explosion),
// which categories stop them, the source their hits carry, spin, acceleration
// and the shorter turn of homing.
#include "Logic/CBullet.h"

#include "Logic/CEnemy.h"
#include "Logic/Effects/CTargetChooser.h"
#include "Utils/CXml.h"
#include "Logic/Effects/CEffectSource.h"
#include "Utils/Directions.h"
#include "EffectProbe.h"
#include "../Support/WorldFixture.h"

#include <cmath>

namespace {

using Memory::RefCntPtr;

// Speeds and steps chosen so every move is a whole number of units.
const float kStep = 0.125f;

// Fixture for bullets flying in a test world. The tests drive a bullet by hand through Update,
// HandleCollision or TurnTowards instead of running the game loop, so each step and each hit is
// placed exactly.
class CBulletTest : public WorldFixture
{
protected:
    // Gives a bullet with a velocity and the default filter and nothing else: no effect,
    // explosion, source or target chooser. A test adds just what it checks. The world keeps the
    // bullet, so tests drop it with mManager->Clear and do not delete it.
    CBullet* Shoot(sf::Vector2f velocity, sf::Vector2f at = sf::Vector2f(10.0f, 8.0f))
    {
        CBullet* bullet = Spawn<CBullet>(PHYSICAL_BULLET, at.x, at.y);
        bullet->SetVelocity(velocity);
        bullet->SetFilter(CBullet::DEFAULT_FILTER);
        return bullet;
    }

    // Length of the velocity, so a test can check speed apart from direction.
    static float Speed(const CPhysical* p) { return std::hypot(p->GetVelocity().x, p->GetVelocity().y); }
};

// Both limits must be passed, not just met. At 8 units a second and 0.125 s a step, a lifetime of
// 0.25 is used up exactly after step 2, and the bullet fades in step 3.
TEST_F(CBulletTest, LifetimeAndRangeRunOutInTheStepThatPassesThem)
{
    const struct
    {
        float ttl;
        float range;
        bool explodeOnFade;
        // The number of updates after which the bullet must still be alive; the next one must mark
        // it for deletion.
        int lastLivingStep;
    } cases[] = {
        {10000.0f, 3.0f, false, 3},  // 1 unit a step: 3 units flown is not yet more than 3
        {10000.0f, 3.0f, true, 3},
        {0.25f, 10000.0f, false, 2},
        {0.25f, 10000.0f, true, 2},
        {0.25f, 2.0f, true, 2},  // both at once: deleted, and the explosion happens for each
    };
    for (const auto& c : cases) {
        EffectProbe explosion;
        CBullet* bullet = Shoot(sf::Vector2f(8.0f, 0.0f));
        bullet->SetTTL(c.ttl);
        bullet->SetRange(c.range);
        bullet->SetExplodeOnFade(c.explodeOnFade);
        // Set in every row, so the rows with explodeOnFade false prove that the flag, not a
        // missing explosion, keeps the probe silent.
        bullet->SetExplosion(explosion.Handle());
        for (int step = 1; step <= c.lastLivingStep; ++step)
            bullet->Update(kStep);
        EXPECT_FALSE(bullet->IsMarkedForDelete()) << c.ttl << " " << c.range;
        EXPECT_TRUE(explosion.Calls().empty());
        bullet->Update(kStep);
        EXPECT_TRUE(bullet->IsMarkedForDelete()) << c.ttl << " " << c.range;
        // The test on ttl and range picks out the last row alone, where lifetime and range run out
        // in the same step and two explosions are due. The other exploding rows expect one.
        const size_t explosions = !c.explodeOnFade ? 0 : (c.ttl < 1.0f && c.range < 10.0f ? 2 : 1);
        ASSERT_EQ(explosion.Calls().size(), explosions) << c.ttl << " " << c.range;
        if (explosions) {
            // A fading bullet has hit nobody, so its explosion carries a position but no target.
            EXPECT_EQ(explosion.Calls()[0].mTarget, nullptr);
            ASSERT_NE(explosion.Calls()[0].mPosition, nullptr);
        }
        mManager->Clear(true);
    }
}

// Stopping and hitting go together: a category that stops the bullet also receives its effect, and
// one that lets it pass gets none.
TEST_F(CBulletTest, TheDefaultFilterPassesFriendsAndStopsAtEverythingElse)
{
    const struct
    {
        physCategory category;
        bool stops;
    } cases[] = {
        {PHYSICAL_PLAYER, false}, {PHYSICAL_NPC, false},     {PHYSICAL_LOOT, false},
        {PHYSICAL_MONSTER, true}, {PHYSICAL_LAIR, true},     {PHYSICAL_WALL, true},
        {PHYSICAL_DOOR, true},    {PHYSICAL_OBSTACLE, true},
    };
    for (const auto& c : cases) {
        EffectProbe hit;
        // A new bullet for each category, because one that was stopped is already marked for
        // deletion and would tell nothing about the next.
        CBullet* bullet = Shoot(sf::Vector2f(8.0f, 0.0f));
        bullet->SetEffect(hit.Handle());
        CPhysical* other = Spawn(c.category, 11.0f, 8.0f);
        bullet->HandleCollision(other);
        EXPECT_EQ(bullet->IsMarkedForDelete(), c.stops) << c.category;
        ASSERT_EQ(hit.Calls().size(), c.stops ? 1u : 0u) << c.category;
        if (c.stops) {
            EXPECT_EQ(hit.Calls()[0].mTarget, other);
        }
        mManager->Clear(true);
    }
}

// A stopped bullet is marked but still exists until it is deleted, so the same collision pass can
// hand it a second object. That later call must do nothing, or one shot would hurt two monsters
// standing close together.
TEST_F(CBulletTest, OnePassHitsOneObject)
{
    EffectProbe hit;
    CBullet* bullet = Shoot(sf::Vector2f(8.0f, 0.0f));
    bullet->SetEffect(hit.Handle());
    CPhysical* first = Spawn(PHYSICAL_MONSTER, 11.0f, 8.0f);
    bullet->HandleCollision(first);
    bullet->HandleCollision(Spawn(PHYSICAL_MONSTER, 11.0f, 8.5f));
    ASSERT_EQ(hit.Calls().size(), 1u);
    EXPECT_EQ(hit.Calls()[0].mTarget, first);
}

TEST_F(CBulletTest, LeavingTheMapOnlyExplodes)
{
    EffectProbe hit, explosion;
    CBullet* bullet = Shoot(sf::Vector2f(8.0f, 0.0f));
    bullet->SetEffect(hit.Handle());
    bullet->SetExplosion(explosion.Handle());
    // A null object stands for the edge of the map. There is nothing to apply the hit effect to,
    // so the explosion is the single call made, at the bullet's own position.
    bullet->HandleCollision(nullptr);
    EXPECT_TRUE(bullet->IsMarkedForDelete());
    EXPECT_TRUE(hit.Calls().empty());
    ASSERT_EQ(explosion.Calls().size(), 1u);
    EXPECT_EQ(*explosion.Calls()[0].mPosition, bullet->GetPosition());
}

// An effect learns who caused it from a chain: the primary part names the bullet, and the
// secondary part links to the source given by SetSource.
TEST_F(CBulletTest, HitsNameTheBulletAndChainTheShooter)
{
    EffectProbe hit;
    RefCntPtr<CEffectSource> shooter(new CEffectSource());
    CBullet* bullet = Shoot(sf::Vector2f(8.0f, 0.0f));
    bullet->SetEffect(hit.Handle());
    bullet->SetSource(shooter);
    bullet->HandleCollision(Spawn(PHYSICAL_MONSTER, 11.0f, 8.0f));
    ASSERT_EQ(hit.Calls().size(), 1u);
    const RefCntPtr<CEffectSource>& source = hit.Calls()[0].mSource;
    ASSERT_TRUE(source);
    EXPECT_EQ(source->mPrimary.GetKind(), CEffectSource::skBullet);
    EXPECT_EQ(source->mPrimary.GetPhysical(), bullet);
    EXPECT_EQ(source->mSecondary.GetKind(), CEffectSource::skSource);
    EXPECT_EQ(source->mSecondary.GetNext().Get(), shooter.Get());

    // Without a shooter the bullet's own source is made once and outlives it.
    EffectProbe second;
    CBullet* lone = Shoot(sf::Vector2f(8.0f, 0.0f));
    lone->SetEffect(second.Handle());
    lone->HandleCollision(Spawn(PHYSICAL_MONSTER, 11.0f, 8.0f));
    ASSERT_EQ(second.Calls().size(), 1u);
    // Holds a reference of its own, so the source can still be examined after Clear has removed
    // the bullet it names.
    RefCntPtr<CEffectSource> own = second.Calls()[0].mSource;
    EXPECT_EQ(own->mPrimary.GetKind(), CEffectSource::skBullet);
    EXPECT_EQ(own->mSecondary.GetKind(), CEffectSource::skNone);
    mManager->Clear(true);
    // Once the bullet is gone its source is marked invalid and its pointer is null, so an effect
    // that still holds the source does not reach a deleted bullet.
    EXPECT_FALSE(own->mValid);
    EXPECT_EQ(own->mPrimary.GetPhysical(), nullptr);
}

// The rotation is a whole number, but the part below one degree is carried over: 2.5, 5, 7.5 and
// 10 read as 2, 5, 7 and 10. Dropping it each step would give 2, 4, 6 and 8.
TEST_F(CBulletTest, SpinKeepsTheFractionAndWrapsTheRotation)
{
    CBullet* bullet = Shoot(sf::Vector2f(0.0f, 0.0f));
    bullet->SetAngularSpeed(20);  // 2.5 degrees a step
    const int expected[] = {2, 5, 7, 10};
    for (int rotation : expected) {
        bullet->Update(kStep);
        EXPECT_EQ(bullet->GetRotation(), rotation);
    }
    CBullet* backwards = Shoot(sf::Vector2f(0.0f, 0.0f));
    backwards->SetAngularSpeed(-20);
    backwards->Update(kStep);
    // -2.5 is cut towards zero to -2 and then wrapped to 358; rounding down would give 357. The
    // half degree left over makes the second step land on -5, which is 355.
    EXPECT_EQ(backwards->GetRotation(), 358);
    backwards->Update(kStep);
    EXPECT_EQ(backwards->GetRotation(), 355);
}

TEST_F(CBulletTest, AccelerationChangesSpeedNotDirectionAndStopsAtZero)
{
    CBullet* bullet = Shoot(sf::Vector2f(0.0f, -4.0f));
    bullet->SetAcceleration(-8.0f);  // 1 a step
    // The last zero matters: braking goes on after the bullet has stopped, and it must not start
    // to fly backwards.
    const float speeds[] = {3.0f, 2.0f, 1.0f, 0.0f, 0.0f};
    for (float speed : speeds) {
        bullet->Update(kStep);
        EXPECT_FLOAT_EQ(Speed(bullet), speed);
        EXPECT_FLOAT_EQ(bullet->GetVelocity().x, 0.0f);
        EXPECT_LE(bullet->GetVelocity().y, 0.0f);
    }
    // A bullet at rest has no direction to speed up in, so even a positive acceleration leaves it
    // still.
    CBullet* still = Shoot(sf::Vector2f(0.0f, 0.0f));
    still->SetAcceleration(8.0f);
    still->Update(kStep);
    EXPECT_FLOAT_EQ(Speed(still), 0.0f);
}

// TurnTowards is called directly, with no chooser or tracking time involved. At 90 degrees a
// second for 0.5 s the largest turn is 45 degrees.
TEST_F(CBulletTest, HomingTurnsTheShorterWayByAtMostItsTurningSpeed)
{
    // Rotations count anticlockwise from up: 90 is left, 270 right.
    const struct
    {
        sf::Vector2f target;
        int rotation;
    } cases[] = {
        {{9.0f, 8.0f}, 45},    // left: the positive way, capped at 45 degrees
        {{11.0f, 8.0f}, 315},  // right: the negative way
        {{10.0f, 9.0f}, 315},  // exactly behind: the negative way
        {{9.9f, 7.0f}, 5},     // a few degrees left: reached, not overshot
        {{10.0f, 7.0f}, 0},    // straight ahead: no turn
    };
    for (const auto& c : cases) {
        CBullet* bullet = Shoot(sf::Vector2f(0.0f, -5.0f));
        bullet->SetTurningSpeed(90.0f);
        CEnemy* target = Spawn<CEnemy>(PHYSICAL_MONSTER, c.target.x, c.target.y);
        bullet->TurnTowards(target, 0.5f);
        // Built from the whole-degree rotation and the starting speed of 5, so the check also
        // proves that turning leaves the speed alone.
        const sf::Vector2f heading = RotationToVector(static_cast<float>(c.rotation)) * 5.0f;
        EXPECT_NEAR(bullet->GetVelocity().x, heading.x, 1e-4f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(bullet->GetVelocity().y, heading.y, 1e-4f) << c.target.x << "," << c.target.y;
        EXPECT_EQ(bullet->GetRotation(), c.rotation) << c.target.x << "," << c.target.y;
        mManager->Clear(true);
    }
}

// With an angular speed set, rotation belongs to the spin. Homing then bends the velocity by its
// 45 degrees but leaves the drawn rotation at 30.
TEST_F(CBulletTest, ASpinningBulletKeepsItsOwnRotationWhileHoming)
{
    CBullet* bullet = Shoot(sf::Vector2f(0.0f, -5.0f));
    bullet->SetTurningSpeed(90.0f);
    bullet->SetAngularSpeed(10);
    bullet->SetRotation(30);
    bullet->TurnTowards(Spawn<CEnemy>(PHYSICAL_MONSTER, 9.0f, 8.0f), 0.5f);
    const sf::Vector2f heading = RotationToVector(45.0f) * 5.0f;
    EXPECT_NEAR(bullet->GetVelocity().x, heading.x, 1e-4f);
    EXPECT_NEAR(bullet->GetVelocity().y, heading.y, 1e-4f);
    EXPECT_EQ(bullet->GetRotation(), 30);
}

TEST_F(CBulletTest, AHomingBulletChoosesAgainWhenItsTargetGoesAndStopsSteeringInTime)
{
    CXml xml("<chooser><filter value=\"monster\"/><range value=\"20\"/><angle value=\"360\"/></chooser>");
    CTargetChooser chooser;
    chooser.Load(xml, xml.GetRootNode());
    CEnemy* left = Spawn<CEnemy>(PHYSICAL_MONSTER, 7.0f, 4.0f);
    CBullet* bullet = Shoot(sf::Vector2f(0.0f, -4.0f));
    bullet->SetTargetChooser(&chooser);
    bullet->SetTurningSpeed(80.0f);  // 10 degrees a step
    bullet->SetTrackingTime(0.3f);
    // The scene is brought up to date after the spawns and before the bullet looks for a target,
    // and again below after the first target is destroyed.
    mScene->UpdateScene();
    bullet->Update(kStep);
    EXPECT_EQ(bullet->GetTarget(), left);
    // The target is about 37 degrees to the left, further than one step can turn, so the full 10
    // degrees are used.
    EXPECT_EQ(bullet->GetRotation(), 10);

    Spawn<CEnemy>(PHYSICAL_MONSTER, 14.0f, 3.0f);
    mManager->DestroyPhysical(left);
    mScene->UpdateScene();
    // The bullet lets go of a destroyed target at once and picks a new one in its next update.
    EXPECT_EQ(bullet->GetTarget(), nullptr);
    bullet->Update(kStep);
    ASSERT_NE(bullet->GetTarget(), nullptr);
    EXPECT_EQ(bullet->GetRotation(), 0);  // back towards the one on the right

    // The third step uses up the tracking time; after it the bullet flies straight.
    bullet->Update(kStep);
    const int heading = bullet->GetRotation();
    bullet->Update(kStep);
    EXPECT_EQ(bullet->GetRotation(), heading);
    EXPECT_LE(bullet->GetTrackingTime(), 0.0f);

    // Without a chooser nothing steers it.
    CBullet* straight = Shoot(sf::Vector2f(0.0f, -4.0f));
    straight->SetTrackingTime(1.0f);
    straight->SetTurningSpeed(80.0f);
    straight->Update(kStep);
    EXPECT_EQ(straight->GetVelocity(), sf::Vector2f(0.0f, -4.0f));
    EXPECT_EQ(straight->GetTarget(), nullptr);
}

}  // namespace
