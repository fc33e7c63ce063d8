// Ability hints: reading the element, and the distance, angle, health and
// melee-reach gates in their order.
#include "Logic/AI/CAIAbilityHint.h"

#include "Logic/Abilities/CAbilityPerformer.h"
#include "../Abilities/AbilityTestSupport.h"
#include "../../Support/WorldFixture.h"
#include "AITestSupport.h"
#include "Utils/Directions.h"

namespace {

// The fixture puts a monster at (4, 4) and a player five units away along x. A test builds one
// ability with a hint, changes the distance, angle or health, and asks UseAbility again on the
// same hint.
class CAIAbilityHintTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        mMonster = MakeMonster(sf::Vector2f(4.0f, 4.0f));
        mMonster->SetRotation(90);
        mPlayer = MakePlayer(0, sf::Vector2f(9.0f, 4.0f));
    }

    void TearDown() override
    {
        ForgetPlayers();
        WorldFixture::TearDown();
    }

    // The returned hint belongs to mAbility, and the monster's performer is handed the same
    // ability as a raw pointer. Call this once per test, because a second call replaces the
    // ability that both still point to.
    CAIAbilityHint* Hinted(const std::string& kind, const std::string& hint, const std::string& more = "")
    {
        mAbility = MakeAbility(kind, more + "<ai-hint>" + hint + "</ai-hint>");
        SAbilityInstance instance;
        instance.mLevel = 1;
        instance.mAbility = mAbility.get();
        mMonster->GetAbilityPerformer().AddAbility(instance, "attack", CAbilityPerformer::NoInvPos);
        return mAbility->mAIHint.get();
    }

    // The maximum is pinned to 100, so a fraction of 0.3 becomes 30 hit points and the ratio
    // equals the fraction.
    void Health(float fraction)
    {
        mMonster->GetStats()->SetBaseAspect(aMaxHP, 100.0f);
        mMonster->GetStats()->SetHP(100.0f * fraction);
    }

    CEnemy* mMonster = nullptr;
    CPlayer* mPlayer = nullptr;
    AbilityPtr mAbility;
};

TEST_F(CAIAbilityHintTest, MissingElementsMeanNoLimitAndHealthIsClamped)
{
    // Out-of-range health limits are pulled into 0 to 1, so -2 reads as 0 and 3 as 1. The absent
    // distance and angle read as -1, which stands for no limit.
    CAIAbilityHint* hint = Hinted("bullet", "<hp-less>-2</hp-less><hp-more>3</hp-more>");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->mAbility, mAbility.get());
    EXPECT_EQ(hint->mPlayerDistance, -1.0f);
    EXPECT_EQ(hint->mPlayerAngle, -1.0f);
    EXPECT_EQ(hint->mHpLess, 0.0f);
    EXPECT_EQ(hint->mHpMore, 1.0f);
    // Without an ai-hint element there is no hint object at all, so code using mAIHint has to
    // expect null.
    EXPECT_EQ(MakeAbility("bullet", "")->mAIHint, nullptr);
}

TEST_F(CAIAbilityHintTest, DistanceCountsUpToAndIncludingTheLimit)
{
    CAIAbilityHint* hint = Hinted("bullet", "<player-distance>5</player-distance>");
    // The player is exactly 5 away here and 5.01 away after the move. The distance runs between
    // centres: with the two radii of 0.4 taken off, 5.01 would count as 4.21 and still pass.
    EXPECT_TRUE(hint->UseAbility(mMonster, mPlayer));
    mPlayer->SetPosition(sf::Vector2f(9.01f, 4.0f), true);
    EXPECT_FALSE(hint->UseAbility(mMonster, mPlayer));
}

TEST_F(CAIAbilityHintTest, AngleZeroNeedsThePlayerStraightAhead)
{
    // Zero is a real limit, unlike the -1 of a missing element.
    CAIAbilityHint* hint = Hinted("bullet", "<player-angle>0</player-angle>");
    mMonster->SetRotation(0);
    const sf::Vector2f ahead = RotationToVector(0.0f);
    mPlayer->SetPosition(mMonster->GetPosition() + ahead * 3.0f, true);
    EXPECT_TRUE(hint->UseAbility(mMonster, mPlayer));
    // Three parts ahead and one part sideways put the player about 18 degrees off the facing.
    mPlayer->SetPosition(mMonster->GetPosition() + ahead * 3.0f + sf::Vector2f(ahead.y, -ahead.x), true);
    EXPECT_FALSE(hint->UseAbility(mMonster, mPlayer));
}

TEST_F(CAIAbilityHintTest, HealthBandsAreInclusive)
{
    // Here hp-less is the lower edge and hp-more the upper one: the hint holds from 0.3 through
    // 0.5, both included.
    CAIAbilityHint* hint = Hinted("bullet", "<hp-less>0.3</hp-less><hp-more>0.5</hp-more>");
    const struct
    {
        float mFraction;
        bool mUsed;
    } cases[] = {{0.29f, false}, {0.3f, true}, {0.4f, true}, {0.5f, true}, {0.51f, false}};
    for (const auto& c : cases) {
        Health(c.mFraction);
        EXPECT_EQ(hint->UseAbility(mMonster, mPlayer), c.mUsed) << c.mFraction;
    }
}

TEST_F(CAIAbilityHintTest, AMeleeHintStillNeedsReach)
{
    // The distance limit of 50 admits the player at five units, so only the melee range of 1 can
    // refuse. At 0.9 straight ahead both gates pass.
    CAIAbilityHint* hint = Hinted("melee", "<player-distance>50</player-distance>",
                                  "<range value=\"1\"/><width value=\"360\"/>");
    EXPECT_FALSE(hint->UseAbility(mMonster, mPlayer));
    const sf::Vector2f ahead = RotationToVector(static_cast<float>(mMonster->GetRotation()));
    mPlayer->SetPosition(mMonster->GetPosition() + ahead * 0.9f, true);
    EXPECT_TRUE(hint->UseAbility(mMonster, mPlayer));
}

}  // namespace
