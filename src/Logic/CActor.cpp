/*
 * Runs the life of an actor step by step: its state, timed actions, push-back, damage and death.
 * Update first settles whether the actor is active or stunned, and the animation choice then
 * follows from that state, the ability performer and the movement kind. A nonzero mActionTime
 * means that a timed action, an attack or the death, holds the animation until it runs out. Damage
 * goes through the stats, which call Kill when health falls below zero; Kill starts the dying
 * state or marks the actor for deletion, and dying is never left again.
 */
#include "Logic/CActor.h"

#include "Logic/Effects/CAppliedEffect.h"

#include "Audio/CAudioManager.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Logic/CActorController.h"
#include "Logic/CLair.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Factory/CActorTemplate.h"
#include "Logic/Stats/CRPGCalc.h"
#include "Rendering/Animations/CAnimSet.h"
#include "Rendering/Animations/SAnimation.h"
#include "Rendering/Animations/SAnimationState.h"
#include "Rendering/CDisplayable.h"
#include "Utils/CRand.h"

#include <SFML/Graphics/Color.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
// The largest score a kill can be worth, as the float it is converted from (below 2^32).
const float kMostPoints = 4294967040.0f;

const float kStunPushBack = 0.5f;
const float kMaxPushBackSpeed = 10.0f;
const float kMinPushBackSpeed = 1e-8f;
const float kPushBackFade = 4.0f;
const float kMinPushBackStrength = 0.85f;
const float kMaxPushBackStrength = 1.2f;

float Length(const sf::Vector2f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

SAnimationState* StateOf(CDisplayable* displayable)
{
    return displayable ? displayable->GetAnimationState() : nullptr;
}

}  // namespace

CActor::CActor(const std::wstring& uniqueId)
    : CPhysical(uniqueId),
      mActionLength(0.0f),
      mActionTime(0.0f),
      mAnimSet(nullptr),
      mXPValue(0.0f),
      mMovementKind(mkIdle),
      mActorState(asActive),
      mActivationCondition(nullptr),
      mStunCount(0),
      mHealthCastCount(0),
      mNextAbilityLevelIncrease(0),
      mStats(this),
      mAppliedEffects(this),
      mBleeder(this),
      mPushBack(0.0f, 0.0f),
      mPushBackStrength(0.0f),
      mActionAnimation(nullptr),
      mAbilityPerformer(this),
      mDeathCallbacks(this),
      mSummons(this),
      mKilled(false)
{
    mSummonContainer = &mSummons;
    mShadowWanted = true;
}

// The callbacks run first, while the controller and the other members still exist for them to use.
CActor::~CActor()
{
    mDeathCallbacks.Dispatch();
    mController.reset();
}

// The downcast relies on SetLair being the place where mLair is set, as it accepts nothing but a
// CLair.
CLair* CActor::GetLair() const { return static_cast<CLair*>(static_cast<CActor*>(mLair)); }

void CActor::SetLair(CLair* lair) { mLair = lair; }

void CActor::SetController(std::unique_ptr<CActorController> controller)
{
    // The old one goes first: it may still read the actor while it does.
    mController.reset();
    // Move assignment alone would put the new controller in place before deleting the old one,
    // hence the separate reset above.
    mController = std::move(controller);
}

// The order matters: the state is settled before the animation is chosen from it, and push-back is
// added to the velocity before CPhysical::Update. For a dying actor health is put back to zero
// after the effects and the ability performer have run, so nothing they restore lasts.
void CActor::Update(float step)
{
    if (mActorState != asDying)
        UpdateState();
    UpdateAnimations(step);
    mAppliedEffects.Update(step);
    mStats.RestoreMana(step * mStats.GetCurrAspects()[aManaRegen]);
    mAbilityPerformer.Update(step);
    UpdatePushBack(step);
    if (mActorState == asDying)
        mStats.SetHP(0.0f);
    MatchAnimationSpeed();
    CPhysical::Update(step);
}

// A stun count or a strong push outranks the activation condition, which is not even asked then.
// Update skips this for a dying actor, because each branch would overwrite asDying.
void CActor::UpdateState()
{
    if (mStunCount > 0 || Length(mPushBack) * mPushBackStrength > kStunPushBack)
        mActorState = asStunned;
    else if (mActivationCondition)
        mActorState = mActivationCondition->SpecificCheck() ? asActive : asStunned;
    else
        mActorState = asActive;
}

// Adds the push to the velocity at a speed of its length times the root of its strength, capped at
// kMaxPushBackSpeed, and then lets the strength fade. At a fade of 4, a strength of 1.2 is used up
// after steps adding up to 0.3.
void CActor::UpdatePushBack(float step)
{
    if (!(mPushBackStrength > 0.0f))
        return;
    const float length = Length(mPushBack);
    float speed = std::min(length * std::sqrt(mPushBackStrength), kMaxPushBackSpeed);
    if (speed < kMinPushBackSpeed)
        speed = kMinPushBackSpeed;
    // Dividing by the length turns the push into a direction; a push of length zero has none and
    // must not be divided.
    if (length > 0.0f)
        mVelocity += mPushBack * (speed / length);
    mPushBackStrength -= kPushBackFade * step;
}

void CActor::MatchAnimationSpeed()
{
    SAnimationState* state = StateOf(mDisplayable);
    if (!state)
        return;
    // Larger actors animate more slowly.
    const float sx = mDisplayable->GetScale().x;
    // A scale of 2 gives a speed of 0.25, a scale of 0.5 a speed of 4. The shadow gets the same
    // speed to stay in step with the body.
    const float speed = 1.0f / (sx * sx);
    state->speed = speed;
    if (SAnimationState* shadow = StateOf(mShadow))
        shadow->speed = speed;
}

// Scales the earlier push by its present strength, adds the force divided by the mass, and sets a
// new strength from the root of the sum's length, kept within 0.85 to 1.2. A length of 0.64 gives
// 0.8, raised to 0.85; the product 0.544 exceeds kStunPushBack, so UpdateState stuns the actor. A
// length of 4 gives 2, cut to 1.2.
void CActor::ApplyForce(sf::Vector2f force)
{
    mPushBack *= mPushBackStrength;
    mPushBack += force / mStats.GetCurrAspects()[aMass];
    mPushBackStrength = std::max(kMinPushBackStrength, std::min(kMaxPushBackStrength, std::sqrt(Length(mPushBack))));
}

void CActor::UpdateAnimations(float step)
{
    if (mActionTime != 0.0f)
        RunTimedAction(step);
    // Asked again because RunTimedAction sets a finished action to exactly zero, so the next
    // animation is chosen in the same step.
    if (mActionTime != 0.0f)
        return;
    const int performer = mAbilityPerformer.GetState();
    if (mActorState == asDying)
        StartDeathAnimation();
    else if (performer == CAbilityPerformer::psReadying)
        PlayAnimation(mAbilityPerformer.GetReadyingAnimation());
    else if (performer == CAbilityPerformer::psCasting || performer == CAbilityPerformer::psDelaying)
        StartAbilityAnimation();
    else
        PlayMovementAnimation();
}

void CActor::RunTimedAction(float step)
{
    mActionTime -= step;
    // The time stays negative after the mark, which keeps UpdateAnimations from starting the death
    // a second time.
    if (mActorState == asDying) {
        if (mActionTime < 0.0f)
            MarkForDelete();
        return;
    }
    if (mActionTime < 0.0f) {
        mActionTime = 0.0f;
        if (mActionAnimation) {
            PlayAnimation(AnimOf(CAnimSet::acDefault));
            mActionAnimation = nullptr;
        }
        return;
    }
    const int performer = mAbilityPerformer.GetState();
    const bool performing =
        performer == CAbilityPerformer::psCasting || performer == CAbilityPerformer::psDelaying;
    SAnimationState* state = StateOf(mDisplayable);
    // Keeps the attack in step with the ability.
    if (performing && mActionAnimation && state && mActionLength > 0.0f)
        state->RewindTo(1.0f - mActionTime / mActionLength);
}

void CActor::StartDeathAnimation()
{
    SAnimation* death = AnimOf(CAnimSet::acDeath);
    // A death that cannot run would leave the body for good.
    if (!death || !(death->TotalLength() > 0.0f)) {
        MarkForDelete();
        return;
    }
    PlayAnimation(death);
    mActionLength = death->TotalLength();
    mActionTime = mActionLength;
    // Without looping the body does not start its death over, and rewinding makes both sprites
    // begin at the first frame.
    for (CDisplayable* sprite : {mDisplayable, mShadow})
        if (SAnimationState* state = StateOf(sprite)) {
            state->loop = false;
            state->RewindTo(0.0f);
        }
}

// Prefers the animation the ability names and falls back to the set's attack. The action lasts for
// delay plus cast time but no longer than the animation: 0.5 and 0.7 with an animation of 0.9 give
// 0.9. If the performer is still casting or delaying after that, UpdateAnimations starts it anew.
void CActor::StartAbilityAnimation()
{
    float cooldown = 0.0f, delay = 0.0f, castTime = 0.0f;
    mAbilityPerformer.GetActiveAbilityComputedValues(cooldown, delay, castTime);
    mActionLength = delay + castTime;
    const std::string& name = mAbilityPerformer.GetAnimationName();
    SAnimation* attack = name.empty() ? nullptr : AnimOf(name);
    if (!attack)
        attack = AnimOf(CAnimSet::acAttack);
    if (!attack) {
        // With nothing to show, the action still takes its full time; the null mActionAnimation
        // tells RunTimedAction that there is nothing to rewind or reset.
        mActionTime = mActionLength;
        mActionAnimation = nullptr;
        return;
    }
    PlayAnimation(attack);
    mActionAnimation = attack;
    mActionLength = std::min(mActionLength, attack->TotalLength());
    mActionTime = mActionLength;
}

// Turning shares the move animation, strafing falls back to it, and whatever is still missing ends
// at the default. Without that one too, the current animation stays.
void CActor::PlayMovementAnimation()
{
    SAnimation* animation = nullptr;
    if (mMovementKind == mkMoving || mMovementKind == mkTurning) {
        animation = AnimOf(CAnimSet::acMove);
    } else if (mMovementKind == mkStrafing) {
        animation = AnimOf(CAnimSet::acStrafe);
        if (!animation)
            animation = AnimOf(CAnimSet::acMove);
    }
    if (!animation)
        animation = AnimOf(CAnimSet::acDefault);
    PlayAnimation(animation);
}

SAnimation* CActor::AnimOf(const std::string& action)
{
    return mAnimSet ? mAnimSet->GetAnim(action) : nullptr;
}

void CActor::PlayAnimation(SAnimation* animation)
{
    if (animation)
        SetAnimation(animation);
}

void CActor::SetAnimSet(CAnimSet* set)
{
    if (mAnimSet && set) {
        const std::string* action = mAnimSet->FindResolvedAction(mAnimation);
        SAnimation* next = action ? set->GetResolvedAnim(*action) : nullptr;
        if (next) {
            // Carried over as the same fraction of the length.
            SAnimationState* state = StateOf(mDisplayable);
            const float length = mAnimation->TotalLength();
            const float fraction = state && length > 0.0f ? state->time / length : 0.0f;
            SetAnimation(next);
            for (CDisplayable* sprite : {mDisplayable, mShadow})
                if (SAnimationState* s = StateOf(sprite))
                    s->RewindTo(fraction);
        }
    }
    mAnimSet = set;
}

void CActor::DoDamage(float amount, DamageTypes::EDamageType type, Memory::RefCntPtr<CEffectSource> source)
{
    // The dead take no damage: a second hit must not kill again.
    if (mActorState == asDying || mKilled)
        return;
    const CPlayer* hero = dynamic_cast<CPlayer*>(this);
    // A hero in his grace after a load takes nothing, so nothing bleeds over him either.
    if (hero && hero->IsSpared())
        return;
    const float resisted =
        CRPGCalc::GetSingleton()->CalculateDamageAfterResistance(amount, type, mStats.GetCurrAspects());
    const float factor = CLogic::GetSingleton()->GetDifficultyFactor();
    const bool player = hero != nullptr;
    const float shown = player ? resisted * factor : resisted;
    // The difficulty factor works against the hero and for the monsters. With 10 left after
    // resistance and a factor of 2, a hero loses 20 and bleeds 20, while a monster loses 5 but
    // still bleeds 10.
    const float taken = player ? resisted * factor : resisted / factor;
    mStats.DoDamage(taken);

    if (source && source->mPrimary.GetKind() == CEffectSource::skAppliedEffect) {
        // Damage from an applied effect is first offered to the container to be gathered up; it
        // bleeds here only when the container declines it.
        if (!mAppliedEffects.TryCumulateUnbledDamage(taken, source->mPrimary.GetAppliedEffect().Get()))
            mBleeder.Bleed(shown);
    } else {
        mBleeder.Bleed(shown);
    }
    SwitchToSecondAnimSet();
    if (mController)
        mController->GotDamageFrom(taken, source);
}

void CActor::SwitchToSecondAnimSet()
{
    CActorTemplate* actorTemplate = dynamic_cast<CActorTemplate*>(GetTemplate());
    if (!actorTemplate)
        return;
    const std::vector<CAnimSet*>& sets = actorTemplate->GetAnimSets();
    // The test for the first set makes this a one-way switch: healing does not bring the first set
    // back. The limit is strict, so 50 of 100 health keeps the first set and 49 changes it.
    if (sets.size() >= 2 && mAnimSet == sets[0] && 2.0f * mStats.GetHP() < mStats.GetCurrAspects()[aMaxHP])
        SetAnimSet(sets[1]);
}

void CActor::DoHeal(float amount)
{
    mStats.SetHP(mStats.GetHP() + amount);
    // The message shows the amount asked for, not the measured change in health.
    CMessageSystem::GetSingleton()->AddMessageTof(this, sf::Color(0, 255, 0), L"%.0f", amount);
}

void CActor::Kill()
{
    // The stats call this on every store below zero; an actor dies once.
    if (mKilled)
        return;
    // Set before anything else, so a further call made during the steps below returns at once.
    mKilled = true;
    if (!AnimOf(CAnimSet::acDeath)) {
        MarkForDelete();
    } else {
        SetZIndex(DYING_Z_INDEX);
        mActorState = asDying;
        // Ends any attack in progress; otherwise its remaining time would be counted as the
        // death's, and the actor would be marked for deletion without playing it.
        mActionTime = 0.0f;
        SoundTable::const_iterator death = mSounds.find("death");
        if (death != mSounds.end() && !death->second.empty()) {
            CRand::GetSingleton();
            PlaySound(death->second[static_cast<uint32_t>(rand()) % death->second.size()]);
        }
    }
    GiveExperience();
    // Players give no score. The clamp turns a negative value into 0 and keeps large ones within
    // unsigned, as converting a float outside that range is undefined.
    if (!dynamic_cast<CPlayer*>(this))
        CLogic::GetSingleton()->ScoreGained(static_cast<unsigned>(std::clamp(mXPValue, 0.0f, kMostPoints)));
}

void CActor::GiveExperience()
{
    CPlayerManager::GetSingleton()->XPGained(mXPValue, false, false);
}

void CActor::SetBoundingCircle(float radius)
{
    CPhysical::SetBoundingCircle(radius);
}

void CActor::ScaleSprites(float scale)
{
    if (mDisplayable)
        mDisplayable->SetScale(scale);
    if (mShadow)
        mShadow->SetScale(scale);
}

void CActor::RecalculateModifier(CStats&, EAspect aspect)
{
    CEffectManager::GetSingleton()->RecalculateModifier(this, aspect);
}

size_t CActor::GetDamagedSoundCount() const
{
    SoundTable::const_iterator damaged = mSounds.find("damaged");
    return damaged == mSounds.end() ? 0 : damaged->second.size();
}

// An index past the end, or an actor without "damaged" sounds, plays nothing.
void CActor::PlayDamagedSound(size_t index)
{
    SoundTable::const_iterator damaged = mSounds.find("damaged");
    if (damaged != mSounds.end() && index < damaged->second.size())
        PlaySound(damaged->second[index]);
}

void CActor::PlaySound(System::Resource::CSound* sound)
{
    Audio::CAudioManager::GetSingleton()->mSoundPlayer.Play(sound, GetPosition());
}
