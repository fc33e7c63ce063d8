// Actors: damage through the rule formulas and the difficulty factor, healing,
// death with and without a death animation (once only), push-back and stuns,
// the animations that follow what the actor does, and what deletion runs.
#include "../Support/Display.h"
#include "Logic/CActor.h"

#include "GUI/Messages/CMessageSystem.h"
#include "Logic/Abilities/CSummoner.h"
#include "Logic/CActorController.h"
#include "Logic/CEnemy.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayer.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Factory/CEnemyTemplate.h"
#include "Rendering/Animations/CAnimSet.h"
#include "Rendering/Animations/CAnimationManager.h"
#include "Rendering/Animations/SAnimationState.h"
#include "Rendering/CDisplayable.h"
#include "GUI/CTextArea.h"
#include "Rendering/CMultiColorString.h"
#include "Utils/Memory/CSafePtr.h"
#include "../Support/WorldFixture.h"
#include "Abilities/AbilityTestSupport.h"

#include <cmath>
#include <string>

namespace {

const float kStep = 0.025f;

class CActorTest : public WorldFixture
{
protected:
    // Score, difficulty and floating messages belong to singletons that outlive a test, so they
    // are set to known values both here and in TearDown.
    void SetUp() override
    {
        WorldFixture::SetUp();
        Logic()->SetDifficultyFactor(1.0f);
        Logic()->SetScore(0);
        Messages()->Clear();
        mWithDeath.SetAnimation(CAnimSet::acDefault, "hero-idle");
        mWithDeath.SetAnimation(CAnimSet::acMove, "hero-walk");
        mWithDeath.SetAnimation(CAnimSet::acAttack, "hero-attack");
        mWithDeath.SetAnimation(CAnimSet::acDeath, "hero-death");
        // With no acDeath entry, an actor using this set has no death to play. The choice between
        // the two sets is what selects the way of dying in the tests below.
        mWithoutDeath.SetAnimation(CAnimSet::acDefault, "slime-idle");
    }

    void TearDown() override
    {
        // The world goes first, so a score or message that arises while it is torn down is wiped
        // by the lines after it.
        WorldFixture::TearDown();
        Logic()->SetDifficultyFactor(1.0f);
        Logic()->SetScore(0);
        Messages()->Clear();
    }

    // The category depends on T being exactly CPlayer; a bare CActor therefore counts as a
    // monster. The actor belongs to the manager, and callers must not delete it.
    template <typename T = CEnemy>
    T* Make(CAnimSet* set, float hp = 10.0f, float xp = 7.0f)
    {
        T* actor = mManager->Create<T>(L"");
        actor->SetCategory(std::is_same<T, CPlayer>::value ? PHYSICAL_PLAYER : PHYSICAL_MONSTER);
        actor->SetAnimSet(set);
        actor->GetStats()->SetHP(hp);
        actor->SetXPValue(xp);
        return actor;
    }

    // The source is an empty pointer, so this is damage that nobody in particular has dealt.
    static void Hit(CActor* actor, float amount)
    {
        actor->DoDamage(amount, DamageTypes::dtPhysical, Memory::RefCntPtr<CEffectSource>());
    }

    static CLogic* Logic() { return CLogic::GetSingleton(); }
    static CMessageSystem* Messages() { return CMessageSystem::GetSingleton(); }
    // Reads the last floating message; back() needs a list that is not empty, so call it after
    // something that shows a number.
    static std::wstring NewestText()
    {
        return Messages()->GetFloating().back()->mTextArea->GetText();
    }
    static sf::Color NewestColour() { return Messages()->GetFloating().back()->mTextArea->GetSFString()->GetColor(); }

    CAnimSet mWithDeath;
    CAnimSet mWithoutDeath;
};

TEST_F(CActorTest, DamageGoesThroughResistanceAndTheDifficultyFactor)
{
    // Resistance comes first, then the factor: a player's damage is multiplied by it, a monster's
    // divided. The number shown includes the factor for a player but not for a monster. In the
    // last row 40 is quartered to 10 by 100 points, which is shown, and 10 / 0.5 = 20 is lost.
    const struct
    {
        bool player;
        float factor;
        float resistance;
        float amount;
        float lost;
        const wchar_t* shown;
    } cases[] = {
        {false, 1.5f, 0.0f, 10.0f, 10.0f / 1.5f, L"10"},
        {true, 1.5f, 0.0f, 10.0f, 15.0f, L"15"},
        {false, 1.0f, 50.0f, 20.0f, 10.0f, L"10"},  // every 50 points halve it
        {true, 2.0f, 50.0f, 20.0f, 20.0f, L"20"},
        {false, 0.5f, 100.0f, 40.0f, 20.0f, L"10"},
    };
    for (const auto& c : cases) {
        Logic()->SetDifficultyFactor(c.factor);
        CActor* actor = c.player ? static_cast<CActor*>(Make<CPlayer>(&mWithDeath, 100.0f))
                                 : static_cast<CActor*>(Make<CEnemy>(&mWithDeath, 100.0f));
        actor->GetStats()->SetBaseAspect(aPhysResist, c.resistance);
        Hit(actor, c.amount);
        EXPECT_NEAR(actor->GetStats()->GetHP(), 100.0f - c.lost, 1e-4f) << c.player << " " << c.factor;
        EXPECT_EQ(NewestText(), c.shown) << c.player << " " << c.factor;
        EXPECT_EQ(NewestColour(), sf::Color(255, 0, 0));
    }
}

// The number over a hero follows what he takes: in his grace after a load he
// takes nothing and nothing floats over him, while god mode takes the hit (his
// health dips and grows back) and shows it.
TEST_F(CActorTest, AHeroInHisGraceShowsNoDamageNumber)
{
    QM_NEEDS_DISPLAY();
    const struct
    {
        const char* what;
        bool god, spared;
        float lost;
        const wchar_t* shown;  // null: no number
    } cases[] = {
        {"a hero", false, false, 10.0f, L"10"},
        {"a hero in god mode", true, false, 10.0f, L"10"},
        {"a hero in his grace", false, true, 0.0f, nullptr},
    };
    for (const auto& c : cases) {
        CPlayer* hero = Make<CPlayer>(&mWithDeath, 100.0f);
        hero->SetGodMode(c.god);
        if (c.spared)
            hero->Spare(3.0f);
        // Emptied after the hero is set up, so what is counted below comes from this one hit.
        Messages()->Clear();
        Hit(hero, 10.0f);
        EXPECT_FLOAT_EQ(hero->GetStats()->GetHP(), 100.0f - c.lost) << c.what;
        if (c.shown) {
            ASSERT_EQ(Messages()->GetFloating().size(), 1u) << c.what;
            EXPECT_EQ(NewestText(), c.shown) << c.what;
        } else {
            EXPECT_TRUE(Messages()->GetFloating().empty()) << c.what;
        }
    }
}

TEST_F(CActorTest, OnlyHealthBelowZeroKills)
{
    CActor* monster = Make(&mWithoutDeath);
    // The hit takes exactly the 10 points the monster has. At 0 it still lives; the half point
    // that follows takes it below zero.
    Hit(monster, 10.0f);
    EXPECT_FLOAT_EQ(monster->GetStats()->GetHP(), 0.0f);
    EXPECT_FALSE(monster->IsMarkedForDelete());
    EXPECT_FALSE(monster->WasKilled());
    Hit(monster, 0.5f);
    EXPECT_TRUE(monster->IsMarkedForDelete());
    EXPECT_TRUE(monster->WasKilled());
}

TEST_F(CActorTest, WithoutADeathAnimationTheActorGoesAtOnce)
{
    Logic()->SetDifficultyFactor(1.5f);
    CActor* monster = Make(&mWithoutDeath, 10.0f, 7.0f);
    // The factor of 1.5 divides a monster's damage, so 16.5 arrives as 11, one more than its 10
    // health.
    Hit(monster, 11.0f * 1.5f);
    EXPECT_TRUE(monster->IsMarkedForDelete());
    EXPECT_FALSE(monster->IsDead());
    EXPECT_EQ(monster->GetActorState(), CActor::asActive);
    EXPECT_EQ(Logic()->GetScore(), 10);  // 7 times 1.5, truncated
    // Being marked does not remove the actor. The manager's next frame does, so the pointer must
    // not be used after this line.
    mManager->FrameStarted(0.0f);
    EXPECT_TRUE(mManager->GetPhysicals().empty());
}

TEST_F(CActorTest, WithADeathAnimationTheBodyStaysUntilItHasPlayed)
{
    CActor* monster = Make(&mWithDeath, 10.0f, 7.0f);
    monster->Update(kStep);
    Hit(monster, 11.0f);
    // Death is settled at the hit: the body counts as dead and the score is given now, while the
    // animation starts with the next Update.
    EXPECT_TRUE(monster->IsDead());
    EXPECT_FALSE(monster->IsMarkedForDelete());
    EXPECT_EQ(monster->GetZIndex(), CActor::DYING_Z_INDEX);
    EXPECT_EQ(Logic()->GetScore(), 7);

    monster->Update(kStep);
    SAnimation* death = CAnimationManager::GetSingleton()->GetAnimation("hero-death");
    ASSERT_EQ(monster->GetAnimation(), death);
    SAnimationState* state = monster->GetDisplayable()->GetAnimationState();
    EXPECT_FALSE(state->loop);
    EXPECT_FLOAT_EQ(state->time, 0.0f);
    EXPECT_FALSE(monster->GetShadow()->GetAnimationState()->loop);
    EXPECT_FLOAT_EQ(monster->GetActionLength(), death->TotalLength());

    // The body stays while the death plays and goes once its length has passed.
    const int steps = static_cast<int>(std::round(death->TotalLength() / kStep));
    for (int i = 0; i < steps - 1; ++i) {
        monster->Update(kStep);
        EXPECT_FALSE(monster->IsMarkedForDelete()) << i;
        EXPECT_FLOAT_EQ(monster->GetStats()->GetHP(), 0.0f);
    }
    monster->Update(kStep);
    monster->Update(kStep);
    EXPECT_TRUE(monster->IsMarkedForDelete());
    // Removing the body gives no second score.
    EXPECT_EQ(Logic()->GetScore(), 7);
}

TEST_F(CActorTest, TwoHitsInOneStepKillOnce)
{
    // Both ways of dying must ignore the later hit and the kill. The monster without a death
    // animation is merely marked at that point, as no manager frame has run, so the pointer is
    // still good for these calls.
    for (CAnimSet* set : {&mWithoutDeath, &mWithDeath}) {
        Logic()->SetScore(0);
        CActor* monster = Make(set, 10.0f, 7.0f);
        Hit(monster, 11.0f);
        Hit(monster, 11.0f);
        monster->Kill();  // as the console's kill command does
        EXPECT_EQ(Logic()->GetScore(), 7) << (set == &mWithDeath);
        EXPECT_TRUE(monster->WasKilled());
    }
}

TEST_F(CActorTest, APlayerDeathAddsNoScore)
{
    QM_NEEDS_DISPLAY();
    // The 7 points of experience would have been scored for a monster killed the same way.
    CPlayer* player = Make<CPlayer>(&mWithoutDeath, 10.0f, 7.0f);
    Hit(player, 11.0f);
    EXPECT_TRUE(player->IsMarkedForDelete());
    EXPECT_EQ(Logic()->GetScore(), 0);
}

TEST_F(CActorTest, TheDyingTakeNoDamage)
{
    CActor* monster = Make(&mWithDeath);
    monster->Kill();
    // Counted after the kill, so the comparison covers the hit alone.
    const size_t shown = Messages()->GetFloating().size();
    Hit(monster, 50.0f);
    EXPECT_EQ(Messages()->GetFloating().size(), shown);
}

TEST_F(CActorTest, BelowHalfHealthTheSecondAnimationSetTakesOver)
{
    for (int sets : {1, 2}) {
        CEnemyTemplate* tmpl = new CEnemyTemplate();
        CAnimSet* first = new CAnimSet();
        CAnimSet* second = new CAnimSet();
        first->SetAnimation(CAnimSet::acDefault, "hero-idle");
        second->SetAnimation(CAnimSet::acDefault, "hero2-idle");
        tmpl->AddAnimSet(first);
        if (sets == 2)
            tmpl->AddAnimSet(second);
        CActor* monster = Make(first, 100.0f);
        monster->SetTemplate(tmpl);
        monster->Update(kStep);
        // The first hit leaves 51 of 100, the second 49, and below half the set changes at once.
        // The animation being played follows with the next Update. A template with a single set
        // keeps using it.
        Hit(monster, 49.0f);
        EXPECT_EQ(monster->GetAnimSet(), first);
        Hit(monster, 2.0f);
        EXPECT_EQ(monster->GetAnimSet(), sets == 2 ? second : first);
        monster->Update(kStep);
        EXPECT_EQ(monster->GetAnimationName(), sets == 2 ? "hero2-idle" : "hero-idle");
        // The monster refers to the template and its sets, so it has to go before the template is
        // dropped. A second set that was never given to the template has no other owner and is
        // deleted by hand.
        mManager->Clear(true);
        tmpl->Drop();
        if (sets == 1)
            delete second;
    }
}

TEST_F(CActorTest, HealingIsCappedAndShownInGreen)
{
    CActor* monster = Make(&mWithoutDeath, 50.0f);
    monster->DoHeal(20.0f);
    EXPECT_FLOAT_EQ(monster->GetStats()->GetHP(), 70.0f);
    EXPECT_EQ(NewestText(), L"20");
    EXPECT_EQ(NewestColour(), sf::Color(0, 255, 0));
    // 70 + 500 stops at the maximum of 100.
    monster->DoHeal(500.0f);
    EXPECT_FLOAT_EQ(monster->GetStats()->GetHP(), 100.0f);
}

TEST_F(CActorTest, AForceStunsAndPushesTheActorAndFades)
{
    CActor* monster = Make(&mWithoutDeath);
    monster->SetPosition(sf::Vector2f(10.0f, 10.0f), true);
    monster->ApplyForce(sf::Vector2f(10.0f, 0.0f));
    EXPECT_EQ(monster->GetPushBack(), sf::Vector2f(10.0f, 0.0f));
    // The strength fades by 4 per second, so one step of 0.025 takes 0.1 from it and leaves 1.1.
    // During that step the push is the velocity: 10 * 0.025 moves the monster by 0.25.
    EXPECT_FLOAT_EQ(monster->GetPushBackStrength(), 1.2f);

    monster->Update(kStep);
    EXPECT_EQ(monster->GetActorState(), CActor::asStunned);
    EXPECT_FLOAT_EQ(monster->GetVelocity().x, 10.0f);
    EXPECT_FLOAT_EQ(monster->GetPosition().x, 10.0f + 10.0f * kStep);
    EXPECT_FLOAT_EQ(monster->GetPushBackStrength(), 1.2f - 4.0f * kStep);

    // A heavier actor is pushed less; a tiny push still has the lowest strength.
    CActor* heavy = Make(&mWithoutDeath);
    heavy->GetStats()->SetBaseAspect(aMass, 4.0f);
    heavy->ApplyForce(sf::Vector2f(0.0f, 0.1f));
    // The force is divided by the mass: 0.1 / 4 = 0.025.
    EXPECT_FLOAT_EQ(heavy->GetPushBack().y, 0.025f);
    EXPECT_FLOAT_EQ(heavy->GetPushBackStrength(), 0.85f);
}

TEST_F(CActorTest, StunsAndActivationDecideTheState)
{
    CActor* monster = Make(&mWithoutDeath);
    // Stuns are counted, not switched: 1 + 1 - 1 leaves one, which still holds the actor. It is
    // free at zero, and the state changes in Update, not in AddStun.
    monster->AddStun(1);
    monster->AddStun(1);
    monster->AddStun(-1);
    monster->Update(kStep);
    EXPECT_EQ(monster->GetActorState(), CActor::asStunned);
    monster->AddStun(-1);
    monster->Update(kStep);
    EXPECT_EQ(monster->GetActorState(), CActor::asActive);

    // A condition of no kind never holds.
    CCondition condition;
    // The actor is given the address of a local object, so the condition is taken away again
    // before it goes out of scope. While it does not hold, the actor reads as stunned although its
    // stun count is zero.
    monster->SetActivationCondition(&condition);
    monster->Update(kStep);
    EXPECT_EQ(monster->GetActorState(), CActor::asStunned);
    monster->SetActivationCondition(nullptr);
    monster->Update(kStep);
    EXPECT_EQ(monster->GetActorState(), CActor::asActive);
}

TEST_F(CActorTest, MovementChoosesTheAnimationWithFallbacks)
{
    CAnimSet withMove;
    withMove.SetAnimation(CAnimSet::acDefault, "hero-idle");
    withMove.SetAnimation(CAnimSet::acMove, "hero-walk");
    CAnimSet full = withMove;
    full.SetAnimation(CAnimSet::acStrafe, "hero2-walk");
    // A missing strafe animation falls back to the one for moving, and a missing move to the
    // default. Turning plays the move animation, and a kind that is not known, such as 7, plays
    // the default.
    const struct
    {
        CAnimSet* set;
        int kind;
        const char* played;
    } cases[] = {
        {&withMove, CActor::mkIdle, "hero-idle"},     {&withMove, CActor::mkMoving, "hero-walk"},
        {&withMove, CActor::mkTurning, "hero-walk"},  {&withMove, CActor::mkStrafing, "hero-walk"},
        {&full, CActor::mkStrafing, "hero2-walk"},    {&mWithoutDeath, CActor::mkMoving, "slime-idle"},
        {&mWithoutDeath, CActor::mkStrafing, "slime-idle"}, {&withMove, 7, "hero-idle"},
    };
    for (const auto& c : cases) {
        // A bare actor: a monster's AI would set its own movement kind first.
        CActor* actor = Make<CActor>(c.set);
        actor->SetMovementKind(c.kind);
        actor->Update(kStep);
        EXPECT_EQ(actor->GetAnimationName(), c.played) << c.kind;
    }
}

TEST_F(CActorTest, AnAbilityPlaysItsAttackForItsDelayAndCastTime)
{
    AbilityPtr swing = MakeAbility("melee", "<cooldown value=\"1\"/><delay value=\"0.1\"/><casttime value=\"0.05\"/>");
    CActor* actor = Make(&mWithDeath);
    CAbilityPerformer& performer = actor->GetAbilityPerformer();
    SAbilityInstance instance;
    // The instance holds a bare pointer, so the ability has to outlive its use by the performer.
    instance.mAbility = swing.get();
    ASSERT_EQ(performer.PerformAbility(performer.AddAbility(instance, "", CAbilityPerformer::NoInvPos)), 0);
    actor->Update(kStep);
    EXPECT_EQ(actor->GetAnimationName(), "hero-attack");
    // The action lasts for delay plus cast time, 0.1 + 0.05.
    EXPECT_NEAR(actor->GetActionLength(), 0.15f, 1e-6f);
    EXPECT_EQ(actor->GetActionAnimation(), actor->GetAnimation());

    actor->Update(kStep);
    // Rewound to the share of the action already done.
    SAnimationState* state = actor->GetDisplayable()->GetAnimationState();
    // The animation is fitted to the action: after 0.025 of 0.15 a sixth is done, so a sixth of
    // the attack has been played, whatever its own length.
    EXPECT_NEAR(state->time / state->animation->TotalLength(), kStep / 0.15f, 1e-4f);

    // Nine updates in all make 0.225, well past the 0.15 of the action, so the actor is back to
    // its default animation.
    for (int i = 0; i < 7; ++i)
        actor->Update(kStep);
    EXPECT_EQ(performer.GetState(), CAbilityPerformer::psIdle);
    EXPECT_EQ(actor->GetAnimationName(), "hero-idle");
    EXPECT_EQ(actor->GetActionAnimation(), nullptr);
    EXPECT_FLOAT_EQ(actor->GetActionTime(), 0.0f);
}

TEST_F(CActorTest, AnAttackLongerThanTheAbilityIsCutAndAMissingOneFallsBackToAttack)
{
    AbilityPtr swing = MakeAbility("melee", "<delay value=\"10\"/><casttime value=\"10\"/>");
    CActor* actor = Make(&mWithDeath);
    CAbilityPerformer& performer = actor->GetAbilityPerformer();
    SAbilityInstance instance;
    instance.mAbility = swing.get();
    // The set has nothing under this name, so the attack is played. Delay and cast time add up to
    // 20, but the action ends with the animation's own length.
    ASSERT_EQ(performer.PerformAbility(performer.AddAbility(instance, "no-such-action", CAbilityPerformer::NoInvPos)), 0);
    actor->Update(kStep);
    SAnimation* attack = CAnimationManager::GetSingleton()->GetAnimation("hero-attack");
    EXPECT_EQ(actor->GetAnimation(), attack);
    EXPECT_FLOAT_EQ(actor->GetActionLength(), attack->TotalLength());
}

TEST_F(CActorTest, LargerActorsAnimateMoreSlowly)
{
    CActor* actor = Make(&mWithDeath);
    actor->Update(kStep);
    actor->ScaleSprites(2.0f);
    actor->Update(kStep);
    // At twice the size the speed is 0.25, not a half. The shadow has to run at the same speed, or
    // it would fall out of step with the body.
    EXPECT_FLOAT_EQ(actor->GetDisplayable()->GetAnimationState()->speed, 0.25f);
    EXPECT_FLOAT_EQ(actor->GetShadow()->GetAnimationState()->speed, 0.25f);
}

int gCallbackRuns = 0;
// The callback is a plain function and cannot capture, so it reports through the global. Adding
// the callee's value instead of 1 also proves that the registered pointer was passed on: one run
// with a weight of 3 gives 3, two would give 6.
void CountDeath(CPhysical*, void* callee, void*)
{
    gCallbackRuns += *static_cast<int*>(callee);
}

class CCountingController : public CActorController
{
public:
    CCountingController(CActor* actor, int* deleted) : CActorController(actor), mDeleted(deleted) {}
    // Counts through a pointer to the test's own variable, because the object itself is gone when
    // the count is read.
    ~CCountingController() override { ++*mDeleted; }
    int* mDeleted;
};

TEST_F(CActorTest, DeletionRunsTheCallbacksAndEndsControllerSummonsAndSafePointers)
{
    CActor* summoner = Make(&mWithoutDeath);
    CActor* summoned = Make(&mWithoutDeath);
    CSummoner group;
    summoner->GetSummons().RegisteredSummoned({summoned}, &group, 0.0f);
    int weight = 3;
    gCallbackRuns = 0;
    summoner->GetDeathCallbacks().RegisterEventDeath(CountDeath, &weight, nullptr);
    int deleted = 0;
    summoner->SetController(std::make_unique<CCountingController>(summoner, &deleted));
    Memory::CSafePtr<CActor> watch(summoner);

    // Being killed is not being deleted: the callbacks wait for the destructor.
    summoner->Kill();
    EXPECT_EQ(gCallbackRuns, 0);
    // The frame deletes the summoner, and its destructor does the rest: it runs the callback, ends
    // the controller and empties the safe pointer. The summoned actor is marked but not yet
    // deleted, so it may still be asked here.
    mManager->FrameStarted(0.0f);
    EXPECT_EQ(gCallbackRuns, 3);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(static_cast<CActor*>(watch), nullptr);
    EXPECT_TRUE(summoned->IsMarkedForDelete());
}

}  // namespace
