// The AI controller: walking and arriving, turning, the speed while turning,
// a still actor, and the attack tries against the registered players.
#include "Logic/AI/CActorAI.h"

#include "Logic/AI/CAIScheme.h"
#include "Logic/AI/CAISchemeManager.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "../Abilities/AbilityTestSupport.h"
#include "../../Support/WorldFixture.h"
#include "AITestSupport.h"

#include <cmath>
#include <vector>

namespace {

// The monster has radius 0.5 and speed 2 and starts at (4, 4). Tests give orders through the AI
// data or register players, then update the monster, which runs its controller. Nothing applies
// the velocity afterwards, so a changed position comes from the update itself.
class CActorAITest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        mMonster = MakeMonster(sf::Vector2f(4.0f, 4.0f), 0.5f, 2.0f);
        mAI = AIOf(mMonster);
    }

    void TearDown() override
    {
        ForgetPlayers();
        WorldFixture::TearDown();
    }

    // The performer gets a raw pointer, so mAbilities must keep the ability alive. Growing the
    // vector moves the owning pointers but not the abilities. The returned index is the one
    // Started expects.
    int AddAbility(const std::string& kind, const std::string& children)
    {
        mAbilities.push_back(MakeAbility(kind, children));
        SAbilityInstance instance;
        instance.mLevel = 1;
        instance.mAbility = mAbilities.back().get();
        return mMonster->GetAbilityPerformer().AddAbility(instance, "attack", CAbilityPerformer::NoInvPos);
    }

    // A running cooldown is the sign that an ability was used, which is why the abilities in these
    // tests are given a cooldown of 2; without one a use would go unseen.
    bool Started(int index) { return mMonster->GetAbilityPerformer().GetData()[index].mCooldownTimer > 0.0f; }

    CEnemy* mMonster = nullptr;
    CActorAI* mAI = nullptr;
    std::vector<AbilityPtr> mAbilities;
};

TEST_F(CActorAITest, SpeedFallsToSixTenthsFacingAway)
{
    EXPECT_FLOAT_EQ(CActorAI::CalculateSpeedModifier(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(CActorAI::CalculateSpeedModifier(180.0f), 0.6f);
    // The modifier falls in a straight line: 90 degrees is half of 180, so half of the 0.4 loss
    // applies and 0.8 remains.
    EXPECT_NEAR(CActorAI::CalculateSpeedModifier(90.0f), 0.8f, 1e-6f);
}

TEST_F(CActorAITest, AWalkerCoveringTheRestStopsAtRadiusPlusTolerance)
{
    struct SCase
    {
        sf::Vector2f mTarget;
        float mTolerance;
        sf::Vector2f mStop;
    } cases[] = {
        {{5.0f, 4.0f}, 0.4f, {4.1f, 4.0f}},   // reach 0.9 from the point
        {{4.1f, 4.0f}, -0.5f, {4.1f, 4.0f}},  // on the point itself
    };
    for (const SCase& c : cases) {
        mMonster->SetPosition(sf::Vector2f(4.0f, 4.0f), true);
        mAI->GetData()->MoveTo(c.mTarget, c.mTolerance);
        // Only 0.1 is left to walk, and 0.1 seconds at speed 2 covers 0.2, or 0.12 at the lowest
        // speed modifier, so one update arrives. It places the monster directly and leaves no
        // velocity, which would otherwise carry it past the stop.
        mMonster->Update(0.1f);
        EXPECT_EQ(mAI->GetData()->mState, CActorAIData::sIdle);
        EXPECT_NEAR(mMonster->GetPosition().x, c.mStop.x, 1e-5f);
        EXPECT_NEAR(mMonster->GetPosition().y, c.mStop.y, 1e-5f);
        EXPECT_EQ(mMonster->GetVelocity(), sf::Vector2f(0.0f, 0.0f));
    }
}

TEST_F(CActorAITest, AFarWalkerWalksAlongItsFacing)
{
    // The target is 5 units off and a step covers at most 0.2, so the order stays open and a
    // velocity is left for the world to apply.
    mAI->GetData()->MoveTo(sf::Vector2f(4.0f, 9.0f), 0.0f);
    mMonster->Update(0.1f);
    EXPECT_EQ(mAI->GetData()->mState, CActorAIData::sMoving);
    EXPECT_GT(std::hypot(mMonster->GetVelocity().x, mMonster->GetVelocity().y), 0.0f);
}

TEST_F(CActorAITest, AHalfTurnGoesTheNegativeWay)
{
    // The controller's own float rotation and the actor's whole degrees are both set, so the turn
    // starts from the same angle in each.
    mAI->SetTrueRot(0.0f);
    mMonster->SetRotation(0);
    // This replaces the 720 from MakeMonster, which would finish the half turn within the second.
    // At 90 the actor stops halfway, and 270 rather than 90 shows which way it went.
    mMonster->GetStats()->SetBaseAspect(aTurnSpeed, 90.0f);
    mAI->GetData()->TurnTowards(180);
    mAI->UpdateRotation(1.0f);
    EXPECT_EQ(mMonster->GetRotation(), 270);
    // The target now equals the current rotation, so the error is zero and the actor must not move
    // off it.
    mAI->GetData()->TurnTowards(270);
    mAI->UpdateRotation(1.0f);
    EXPECT_EQ(mAI->GetAngleError(), 0.0f);
    EXPECT_EQ(mMonster->GetRotation(), 270);
}

TEST_F(CActorAITest, AStunnedActorNeitherWalksNorAttacks)
{
    // The player is 0.8 away, well within the swing's range of 2, so the stun is the only thing
    // holding the attack back.
    MakePlayer(0, sf::Vector2f(4.8f, 4.0f));
    mMonster->AddStun(1);
    mMonster->Update(0.01f);
    const int swing = AddAbility("melee", "<cooldown value=\"2\"/><casttime value=\"1\"/><range value=\"2\"/><width value=\"360\"/>");
    mAI->GetData()->MoveTo(sf::Vector2f(4.0f, 9.0f), 0.0f);
    mMonster->Update(0.1f);
    EXPECT_EQ(mMonster->GetVelocity(), sf::Vector2f(0.0f, 0.0f));
    EXPECT_FALSE(Started(swing));
    // Stuns are added and taken away by count. The swing has two updates to begin after the stun
    // is lifted, so the test does not demand it on the first.
    mMonster->AddStun(-1);
    mMonster->Update(0.01f);
    mMonster->Update(0.01f);
    EXPECT_TRUE(Started(swing));
}

TEST_F(CActorAITest, AHintedAbilityIsUsedInItsRangeOnly)
{
    const int bolt = AddAbility("bullet", "<cooldown value=\"2\"/><casttime value=\"1\"/>"
                                          "<ai-hint><player-distance>5</player-distance></ai-hint>");
    // The player starts 6 units away, beyond the hint's 5, and then moves to 4.
    CPlayer* player = MakePlayer(0, sf::Vector2f(10.0f, 4.0f));
    mMonster->Update(0.01f);
    EXPECT_FALSE(Started(bolt));
    player->SetPosition(sf::Vector2f(8.0f, 4.0f), true);
    mMonster->Update(0.01f);
    EXPECT_TRUE(Started(bolt));
}

TEST_F(CActorAITest, AnUnhintedAbilityNeedsMeleeReach)
{
    const int swing = AddAbility("melee", "<cooldown value=\"2\"/><casttime value=\"1\"/><range value=\"1\"/><width value=\"360\"/>");
    CPlayer* player = MakePlayer(0, sf::Vector2f(7.0f, 4.0f));
    // With no hint to consult, the melee range of 1 decides: 3 units is too far, 0.9 is within
    // reach.
    mMonster->Update(0.01f);
    EXPECT_FALSE(Started(swing));
    player->SetPosition(sf::Vector2f(4.9f, 4.0f), true);
    mMonster->Update(0.01f);
    EXPECT_TRUE(Started(swing));
}

TEST_F(CActorAITest, AGameWithOnlyPlayerOneStillGivesATarget)
{
    const int swing = AddAbility("melee", "<cooldown value=\"2\"/><casttime value=\"1\"/><range value=\"1\"/><width value=\"360\"/>");
    // Number 0 stays unregistered, so the search for a target and the attack tries must both go
    // past an empty first place.
    CPlayer* second = MakePlayer(1, sf::Vector2f(4.9f, 4.0f));
    mAI->SetScheme(CAISchemeManager::GetSingleton()->GetScheme(L"generic-combat"), 1.0f);
    mMonster->Update(0.01f);
    EXPECT_EQ(static_cast<CActor*>(mAI->GetData()->mTarget), second);
    EXPECT_TRUE(Started(swing));
}

TEST_F(CActorAITest, SchemesAreSetByNameAndUnknownNamesRefused)
{
    std::string message;
    EXPECT_TRUE(mAI->SetScheme(L"melee-chaser", &message));
    EXPECT_EQ(mAI->GetScheme()->GetName(), "CMeleeChaserScheme");
    // Setting a scheme by name gives it full weight. A refused name fills the message and keeps
    // the scheme already set; clearing it takes a null pointer.
    EXPECT_EQ(mAI->GetSchemeWeight(), 1.0f);
    EXPECT_FALSE(mAI->SetScheme(L"Wanderer", &message));
    EXPECT_EQ(message, "scheme Wanderer not found");
    EXPECT_EQ(mAI->GetScheme()->GetName(), "CMeleeChaserScheme");
    mAI->SetScheme(nullptr, 0.0f);
    EXPECT_EQ(mAI->GetScheme(), nullptr);
}

}  // namespace
