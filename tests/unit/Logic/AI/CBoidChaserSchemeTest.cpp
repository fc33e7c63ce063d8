// The flock of the boid chaser: one entry per AI however often it gets the
// scheme, a fixed centre without members, the destroyed gone from the centre
// at the next step, the heading test, and the rules bending a chase move only
// with a neighbour and away from the prey.
#include "Logic/AI/CBoidChaserScheme.h"

#include "../../Support/WorldFixture.h"
#include "AITestSupport.h"
#include "Logic/AI/CAISchemeManager.h"

#include <cmath>

namespace {

class CBoidChaserSchemeTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        Quietly([&] { mBoid = static_cast<CBoidChaserScheme*>(Schemes()->GetScheme(L"boid-chaser")); });
        // Members left by other tests are gone with their monsters.
        mBoid->Update(0.0f);
    }

    void TearDown() override
    {
        ForgetPlayers();
        WorldFixture::TearDown();
        mBoid->Update(0.0f);
    }

    static CAISchemeManager* Schemes() { return CAISchemeManager::GetSingleton(); }

    // A flock member with a neighbour reach of 2 x 0.4 map units.
    CEnemy* Member(sf::Vector2f at)
    {
        CEnemy* enemy = MakeMonster(at, 0.4f, 2.0f);
        enemy->GetStats()->SetBaseAspect(aRadius, 0.4f);
        AIOf(enemy)->SetScheme(mBoid, 1.0f);
        return enemy;
    }

    CBoidChaserScheme* mBoid = nullptr;
};

}  // namespace

TEST_F(CBoidChaserSchemeTest, AMemberGivenTheSchemeTwiceCountsOnceInTheCentre)
{
    CEnemy* a = Member({2.0f, 2.0f});
    Member({6.0f, 2.0f});
    AIOf(a)->SetScheme(mBoid, 1.0f);
    ASSERT_EQ(mBoid->GetFlock().mMembers.size(), 2u);
    EXPECT_EQ(mBoid->GetMemberCount(), 2u);
    mBoid->Update(0.025f);
    EXPECT_FLOAT_EQ(mBoid->GetFlock().mCenter.x, 4.0f);
    EXPECT_FLOAT_EQ(mBoid->GetFlock().mCenter.y, 2.0f);
    EXPECT_FLOAT_EQ(mBoid->GetFlock().mRadius, 1.0f);
    EXPECT_EQ(AIOf(a)->GetData()->mFlock, &mBoid->GetFlock());
}

TEST_F(CBoidChaserSchemeTest, AFlockWithoutMembersStandsAtTheOrigin)
{
    ASSERT_TRUE(mBoid->GetFlock().mMembers.empty());
    mBoid->Update(0.025f);
    EXPECT_EQ(mBoid->GetFlock().mCenter, sf::Vector2f(0.0f, 0.0f));
    EXPECT_EQ(mBoid->GetFlock().mRadius, 0.0f);
    EXPECT_EQ(mBoid->GetFlock().GetPosition(), sf::Vector2f(0.0f, 0.0f));
}

TEST_F(CBoidChaserSchemeTest, ADestroyedMemberLeavesTheCentreAtTheNextStep)
{
    Member({2.0f, 2.0f});
    CEnemy* b = Member({6.0f, 4.0f});
    mBoid->Update(0.025f);
    EXPECT_FLOAT_EQ(mBoid->GetFlock().mCenter.x, 4.0f);
    Quietly([&] { mManager->DestroyPhysical(b); });
    mBoid->Update(0.025f);
    EXPECT_EQ(mBoid->GetFlock().mMembers.size(), 1u);
    EXPECT_EQ(mBoid->GetMemberCount(), 1u);
    EXPECT_EQ(mBoid->GetFlock().GetPosition(), sf::Vector2f(2.0f, 2.0f));
}

TEST_F(CBoidChaserSchemeTest, TheHeadingTestOfTwoNeighbours)
{
    struct SCase
    {
        sf::Vector2f own, other;
        bool neighbours;
    };
    const SCase cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}, true},    // both still: both angles 3 pi / 2
        {{1.0f, 0.0f}, {1.0f, 0.0f}, false},   // the same velocity: 0 against 3 pi / 2
        {{1.0f, 0.0f}, {0.0f, 0.0f}, true},    // one still: the same angle
        {{0.0f, 1.0f}, {0.0f, -1.0f}, true},   // head on: pi / 2 twice
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CBoidChaserScheme::SameHeading(c.own, c.other), c.neighbours)
            << c.own.x << "," << c.own.y << " / " << c.other.x << "," << c.other.y;
}

TEST_F(CBoidChaserSchemeTest, AMemberThatChangedSchemeStaysANeighbourUntilItIsGone)
{
    CEnemy* a = Member({5.0f, 5.0f});
    CEnemy* b = Member({5.3f, 5.0f});
    AIOf(b)->SetScheme(Schemes()->GetScheme(L"melee-chaser"), 1.0f);
    std::vector<CActor*> seen;
    CBoidChaserScheme::CollectNeighbours(AIOf(a)->GetData(), seen);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], b);
    Quietly([&] { mManager->DestroyPhysical(b); });
    CBoidChaserScheme::CollectNeighbours(AIOf(a)->GetData(), seen);
    EXPECT_TRUE(seen.empty());
}

// The player 2 units off: the chase takes the stupid chaser's straight line to him.
TEST_F(CBoidChaserSchemeTest, TheRulesBendAChaseOnlyWithANeighbourAndAwayFromThePrey)
{
    MakePlayer(0, {7.0f, 5.0f});
    CEnemy* a = Member({5.0f, 5.0f});
    CActorAIData* data = AIOf(a)->GetData();
    mBoid->Update(0.025f);
    mBoid->UpdateAI(data, 0.025f);
    EXPECT_EQ(data->mMoveTarget, sf::Vector2f(7.0f, 5.0f));

    Member({5.3f, 5.0f});
    mBoid->UpdateAI(data, 0.025f);
    // Rule 0 pulls back by 0.4 x speed 2; rule 3 pushes off the neighbour 0.3 away by 0.2 x (0.3 - 1).
    EXPECT_NEAR(data->mMoveTarget.x, 7.0f - 0.8f - 0.14f, 1e-4f);
    EXPECT_NEAR(data->mMoveTarget.y, 5.0f, 1e-4f);

    // Within a map unit of the flock's prey the chase move stands.
    a->SetPosition({6.5f, 5.0f}, true);
    mBoid->Update(0.025f);
    mBoid->UpdateAI(data, 0.025f);
    EXPECT_EQ(data->mMoveTarget, sf::Vector2f(7.0f, 5.0f));
}
