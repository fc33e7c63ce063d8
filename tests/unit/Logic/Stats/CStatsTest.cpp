/*
 * Drives a stat block both with an owner and without one. The fixture ties the block to a
 * recording owner, so a test sets a value through the block and then reads two places: what the
 * block stored, and what it asked of the owner. Health, mana and the maxima depend on each other,
 * so the order of the setters within a test matters. The ownerless tests cover base aspects,
 * blending two blocks and loading from XML, where there is nobody to call back.
 */
#include "Logic/Stats/CStats.h"

#include "Logic/Stats/IStatsOwner.h"
#include "Utils/CXml.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Records what the stat block asks of its owner.
class CFakeOwner : public IStatsOwner
{
public:
    void Kill() override { ++mKills; }
    // Kill and velocity calls are counted, while scale and radius keep only the last value passed.
    void ScaleSprites(float scale) override { mScale = scale; }
    void SetBoundingCircle(float radius) override { mRadius = radius; }
    sf::Vector2f GetOwnerVelocity() const override { return mVelocity; }
    void SetOwnerVelocity(const sf::Vector2f& velocity) override
    {
        mVelocity = velocity;
        ++mVelocitySets;
    }

    int mKills = 0;
    int mVelocitySets = 0;
    // Starts at -1, which no test passes in, so a call that never came can't look like the
    // expected value.
    float mScale = -1.0f;
    float mRadius = -1.0f;
    sf::Vector2f mVelocity;
};

class CStatsTest : public ::testing::Test
{
protected:
    // Must stand before mStats: members are built in this order and destroyed in reverse, so the
    // owner exists for as long as the block that points to it.
    CFakeOwner mOwner;
    CStats mStats{&mOwner};
};

TEST_F(CStatsTest, StartsFull)
{
    EXPECT_EQ(mStats.GetHP(), 100.0f);
    EXPECT_EQ(mStats.GetMana(), 100.0f);
    EXPECT_EQ(mStats.GetCurrAspects()[aSpeed], 5.0f);
    EXPECT_EQ(mStats.GetBaseAspects()[aMass], 1.0f);
    EXPECT_EQ(mStats.GetOwner(), &mOwner);
}

TEST_F(CStatsTest, HealthIsClampedAndOnlyBelowZeroKills)
{
    const struct
    {
        float hp, stored;
        // The kill depends on the value asked for, not the one stored: 0 and -0.001 both read back
        // as 0, but only the second kills.
        int kills;
    } cases[] = {{150, 100, 0}, {100, 100, 0}, {0, 0, 0}, {-5, 0, 1}, {-0.001f, 0, 1}, {42.5f, 42.5f, 0}};
    for (const auto& c : cases) {
        // A fresh pair for each row, so the kill count starts at 0.
        CFakeOwner owner;
        CStats stats(&owner);
        stats.SetHP(c.hp);
        EXPECT_EQ(stats.GetHP(), c.stored) << c.hp;
        EXPECT_EQ(owner.mKills, c.kills) << c.hp;
    }
}

TEST_F(CStatsTest, DamageOfExactlyTheHealthLeavesTheOwnerAlive)
{
    mStats.SetHP(30.0f);
    mStats.DoDamage(30.0f);
    EXPECT_EQ(mStats.GetHP(), 0.0f);
    EXPECT_EQ(mOwner.mKills, 0);
    // 0 - 0.5 is below zero, so the health is stored as 0 and the owner is killed.
    mStats.DoDamage(0.5f);
    EXPECT_EQ(mStats.GetHP(), 0.0f);
    EXPECT_EQ(mOwner.mKills, 1);
    // Every further blow below zero kills again; the owner decides what that means.
    mStats.DoDamage(1.0f);
    EXPECT_EQ(mOwner.mKills, 2);
}

TEST_F(CStatsTest, HealingStopsAtTheCurrentMaximum)
{
    mStats.SetHP(60.0f);
    mStats.SetHP(mStats.GetHP() + 25.0f);
    EXPECT_EQ(mStats.GetHP(), 85.0f);
    mStats.SetHP(mStats.GetHP() + 25.0f);
    EXPECT_EQ(mStats.GetHP(), 100.0f);
    // Raising the maximum by 20 also lifts health from 100 to 120, so the next line asks for 620
    // and is cut to 120.
    mStats.SetCurrAspect(aMaxHP, 120.0f);
    mStats.SetHP(mStats.GetHP() + 500.0f);
    EXPECT_EQ(mStats.GetHP(), 120.0f);
    EXPECT_EQ(mOwner.mKills, 0);
}

TEST_F(CStatsTest, DrainingHealthNeverKills)
{
    mStats.SetHP(10.0f);
    // A drain must leave something over: 10 of 10 is refused and changes nothing, 9.5 of 10 leaves
    // 0.5.
    EXPECT_FALSE(mStats.TryDrainHealth(10.0f));
    EXPECT_EQ(mStats.GetHP(), 10.0f);
    EXPECT_TRUE(mStats.TryDrainHealth(9.5f));
    EXPECT_EQ(mStats.GetHP(), 0.5f);
    EXPECT_EQ(mOwner.mKills, 0);
}

TEST_F(CStatsTest, ManaHasAnUpperBoundOnly)
{
    mStats.SetMana(10.0f);
    EXPECT_FALSE(mStats.TryDrainMana(10.0f));
    EXPECT_EQ(mStats.GetMana(), 10.0f);
    EXPECT_TRUE(mStats.TryDrainMana(4.0f));
    EXPECT_EQ(mStats.GetMana(), 6.0f);
    // Unlike TryDrainMana, this takes what there is: 6 - 15 stops at 0.
    mStats.DrainMana(15.0f);
    EXPECT_EQ(mStats.GetMana(), 0.0f);
    mStats.RestoreMana(500.0f);
    EXPECT_EQ(mStats.GetMana(), 100.0f);
    // The setter has no floor, so the stop at 0 above belongs to draining alone.
    mStats.SetMana(-3.0f);
    EXPECT_EQ(mStats.GetMana(), -3.0f);
    mStats.SetMana(300.0f);
    EXPECT_EQ(mStats.GetMana(), 100.0f);
}

TEST_F(CStatsTest, MaximaCarryHealthAndManaAlong)
{
    mStats.SetHP(50.0f);
    mStats.SetCurrAspect(aMaxHP, 120.0f);
    // The gain in the maximum is added: 50 + (120 - 100) = 70.
    EXPECT_EQ(mStats.GetHP(), 70.0f);
    mStats.SetCurrAspect(aMaxHP, 40.0f);
    // A loss is not subtracted, which would give 70 - 80 = -10; health is only cut to the new
    // maximum.
    EXPECT_EQ(mStats.GetHP(), 40.0f);

    mStats.SetMana(20.0f);
    mStats.SetCurrAspect(aMaxMana, 150.0f);
    EXPECT_EQ(mStats.GetMana(), 70.0f);
    mStats.SetCurrAspect(aMaxMana, 10.0f);
    EXPECT_EQ(mStats.GetMana(), 10.0f);
    EXPECT_EQ(mStats.GetCurrAspects()[aMaxMana], 10.0f);
}

TEST_F(CStatsTest, AspectsReachTheOwner)
{
    mStats.SetCurrAspect(aScale, 1.5f);
    EXPECT_EQ(mOwner.mScale, 1.5f);
    mStats.SetCurrAspect(aRadius, 0.4f);
    EXPECT_EQ(mOwner.mRadius, 0.4f);

    // A velocity of length 5. A speed of 8 leaves it alone; a speed of 2 shortens it by 2 / 5, to
    // (1.2, 1.6), keeping its direction.
    mOwner.mVelocity = sf::Vector2f(3.0f, 4.0f);
    mStats.SetCurrAspect(aSpeed, 8.0f);
    EXPECT_EQ(mOwner.mVelocitySets, 0);
    mStats.SetCurrAspect(aSpeed, 2.0f);
    EXPECT_FLOAT_EQ(mOwner.mVelocity.x, 1.2f);
    EXPECT_FLOAT_EQ(mOwner.mVelocity.y, 1.6f);
    EXPECT_EQ(mStats.GetCurrAspects()[aSpeed], 2.0f);

    // An owner at rest has no direction to scale; a division by its zero length would give NaN,
    // which equals nothing.
    mOwner.mVelocity = sf::Vector2f();
    mStats.SetCurrAspect(aSpeed, 0.0f);
    EXPECT_EQ(mOwner.mVelocity, sf::Vector2f());

    // The current mass never gets to zero or below: both inputs end as 1e-7.
    for (float mass : {0.0f, -3.0f}) {
        mStats.SetCurrAspect(aMass, mass);
        EXPECT_EQ(mStats.GetCurrAspects()[aMass], 1e-7f) << mass;
    }
}

TEST_F(CStatsTest, BaseAspectsOfAnOwnedBlockGoThroughTheOwner)
{
    mStats.SetBaseAspect(aStrength, 12.0f);
    EXPECT_EQ(mStats.GetBaseAspects()[aStrength], 12.0f);
    EXPECT_EQ(mStats.GetCurrAspects()[aStrength], 12.0f);
    // The side effect runs for base changes too, so the new radius arrives at the owner.
    mStats.SetBaseAspect(aRadius, 0.6f);
    EXPECT_EQ(mOwner.mRadius, 0.6f);
}

TEST(CStatsOwnerless, BaseAspectsBecomeCurrentThroughTheSideEffects)
{
    CStats stats(nullptr);
    stats.SetBaseAspect(aMass, 0.0f);
    // The base keeps the raw 0; only the current value is raised to the tiny minimum.
    EXPECT_EQ(stats.GetBaseAspects()[aMass], 0.0f);
    EXPECT_EQ(stats.GetCurrAspects()[aMass], 1e-7f);
    stats.SetBaseAspect(aSpeed, 3.0f);
    stats.SetBaseAspect(aScale, 2.0f);
    EXPECT_EQ(stats.GetCurrAspects()[aSpeed], 3.0f);
    EXPECT_EQ(stats.GetCurrAspects()[aScale], 2.0f);
    stats.SetHP(-1.0f);
    EXPECT_EQ(stats.GetHP(), 0.0f);
}

TEST(CStatsOwnerless, LerpGoesBetweenTwoBlocks)
{
    CStats min(nullptr), max(nullptr);
    min.SetBaseAspect(aMaxHP, 40.0f);
    max.SetBaseAspect(aMaxHP, 60.0f);
    min.SetBaseAspect(aFireResist, -10.0f);
    max.SetBaseAspect(aFireResist, 30.0f);
    // Set after the maximum, since changing the maximum moves health as well.
    min.SetHP(40.0f);
    max.SetHP(60.0f);
    min.SetMana(20.0f);
    max.SetMana(80.0f);

    const struct
    {
        // At 0.25: 40 + 0.25 * 20 = 45, -10 + 0.25 * 40 = 0, and 20 + 0.25 * 60 = 35.
        float f, maxhp, resist, hp, mana;
    } cases[] = {{0, 40, -10, 40, 20}, {1, 60, 30, 60, 80}, {0.25f, 45, 0, 45, 35}};
    for (const auto& c : cases) {
        CStats stats(nullptr);
        stats.LerpContent(&min, &max, c.f);
        EXPECT_FLOAT_EQ(stats.GetBaseAspects()[aMaxHP], c.maxhp) << c.f;
        EXPECT_FLOAT_EQ(stats.GetCurrAspects()[aMaxHP], c.maxhp) << c.f;
        EXPECT_FLOAT_EQ(stats.GetBaseAspects()[aFireResist], c.resist) << c.f;
        EXPECT_FLOAT_EQ(stats.GetHP(), c.hp) << c.f;
        EXPECT_FLOAT_EQ(stats.GetMana(), c.mana) << c.f;
        // Both ends hold the default speed, so each factor gives 5.
        EXPECT_EQ(stats.GetBaseAspects()[aSpeed], 5.0f) << c.f;
    }
}

TEST(CStatsDeathTest, LerpNeedsAFactorInsideZeroToOne)
{
    CStats min(nullptr), max(nullptr), stats(nullptr);
    EXPECT_DEATH(stats.LerpContent(&min, &max, 1.5f), "\\(f<=1.0f\\)&&\\(f>=0.0f\\), file src/Logic/Stats/CStats");
    // NaN fails both comparisons, so a condition that states the valid range stops it too.
    EXPECT_DEATH(stats.LerpContent(&min, &max, NAN), "\\(f<=1.0f\\)&&\\(f>=0.0f\\)");
    EXPECT_DEATH(stats.LerpContent(nullptr, &max, 0.5f), "min!=__null, file src/Logic/Stats/CStats");
}

TEST(CStatsOwnerless, LoadsOneAttributeOfEachAspectElement)
{
    CXml xml(std::string("<root type=\"enemy\">"
                         "<maxhp min=\"40\" max=\"60\"/><maxmana min=\"10\"/><speed max=\"4\"/>"
                         "<fireresist min=\"-20\" max=\"20\"/><level min=\"2\" max=\"3\"/></root>"));
    CStats min(nullptr), max(nullptr);
    min.Load(xml, "min");
    max.Load(xml, "max");
    EXPECT_EQ(min.GetBaseAspects()[aMaxHP], 40.0f);
    // Loading leaves the block full: health follows the loaded maxhp.
    EXPECT_EQ(min.GetHP(), 40.0f);
    EXPECT_EQ(min.GetMana(), 10.0f);
    EXPECT_EQ(min.GetCurrAspects()[aFireResist], -20.0f);
    EXPECT_EQ(min.GetBaseAspects()[aLevel], 2.0f);
    // A missing attribute or element is 0, not the block's default.
    EXPECT_EQ(min.GetBaseAspects()[aSpeed], 0.0f);
    EXPECT_EQ(max.GetBaseAspects()[aSpeed], 4.0f);
    EXPECT_EQ(max.GetMana(), 0.0f);
    EXPECT_EQ(max.GetHP(), 60.0f);
    EXPECT_EQ(max.GetBaseAspects()[aMass], 0.0f);
    EXPECT_EQ(max.GetCurrAspects()[aMass], 1e-7f);

    CXml empty(std::string("<root/>"));
    CStats nothing(nullptr);
    nothing.Load(empty, "min");
    EXPECT_EQ(nothing.GetHP(), 0.0f);
    EXPECT_EQ(nothing.GetMana(), 0.0f);
    // Index 0 is the empty aspect, so aspect i has the bit i - 1.
    for (int i = 1; i < Aspects::aspectCount; ++i)
        EXPECT_EQ(nothing.GetBaseAspects()[static_cast<EAspect>(1 << (i - 1))], 0.0f) << i;
}

}  // namespace
