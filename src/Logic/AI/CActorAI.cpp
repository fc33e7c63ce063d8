/*
 * Drives a monster with a shared scheme and its own data block. In a logic step the scheme first
 * works on mData, then the movement code turns the state, target and tolerance found there into
 * rotation and speed, and last the actor tries an ability on the registered players. The scheme
 * goes first so that its orders take effect in the same step. Walking and turning end by setting
 * the state back to idle.
 */
#include "Logic/AI/CActorAI.h"

#include "Audio/CAudioManager.h"
#include "Logic/AI/CAIAbilityHint.h"
#include "Logic/AI/CAIScheme.h"
#include "Logic/AI/CAISchemeManager.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/CActor.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Utils/CRand.h"
#include "Utils/Directions.h"
#include "Utils/StringUtils.h"

#include <cmath>
#include <cstdlib>

namespace {

const float kAIPi = 3.14159265358979f;

float Length(const sf::Vector2f& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

CActorAI::CActorAI(CActor* actor) : CActorController(actor), mData(this) {}

// Leaves the old scheme before joining the new one, so the actor is registered with one at most.
// Null detaches it: Update then skips the scheme but still moves and attacks.
void CActorAI::SetScheme(CAIScheme* scheme, float weight)
{
    if (mScheme)
        mScheme->UnregisterAI(Memory::CSafePtr<CActorAI>(this));
    mScheme = scheme;
    if (mScheme)
        mScheme->RegisterAI(Memory::CSafePtr<CActorAI>(this));
    mSchemeWeight = weight;
}

bool CActorAI::SetScheme(const std::wstring& name, std::string* message)
{
    // An unknown name leaves the current scheme in place. The message narrows the name character
    // by character, which suits plain ASCII names.
    CAIScheme* scheme = CAISchemeManager::GetSingleton()->GetScheme(name);
    if (!scheme) {
        if (message)
            *message = "scheme " + std::string(name.begin(), name.end()) + " not found";
        return false;
    }
    SetScheme(scheme, 1.0f);
    return true;
}

void CActorAI::Update(float dt)
{
    CActorController::Update(dt);
    // Counted before the return below, so this time also runs on while the actor is held or not
    // active.
    mData.mMovementSchemeTime += dt;
    if (mActor->GetActorState() != CActor::asActive || mData.mHold != 0)
        return;
    if (mScheme)
        mScheme->UpdateAI(&mData, dt);
    UpdateMovement(dt);
    TryAttacks();
}

void CActorAI::UpdateMovement(float dt)
{
    if (mData.mState == CActorAIData::sMoving) {
        UpdateWalk(dt);
    } else if (mData.mState == CActorAIData::sTurning) {
        UpdateRotation(dt);
        if (std::fabs(static_cast<float>(mActor->GetRotation() - mData.mTargetRotation)) < 0.0001f)
            mData.mState = CActorAIData::sIdle;
    }
}

void CActorAI::UpdateWalk(float dt)
{
    mData.mMoveTime += dt;
    const sf::Vector2f position = mActor->GetPosition();
    const sf::Vector2f toTarget = mData.mMoveTarget - position;
    const float d = Length(toTarget);
    const float reach = mActor->GetCircleRadius() + mData.mTolerance;
    if (d > 0.0f) {
        mData.mTargetRotation = RotationFromVector(toTarget / d);
        UpdateRotation(dt);
    }
    const float speed = mActor->GetStats()->GetCurrAspects()[aSpeed];
    // Arrival is judged one step ahead at full speed, so the actor cannot overshoot. With reach
    // 12, speed 100 and dt 0.02 it arrives once d is below 14; at d = 13 it is placed on its line
    // of approach, 12 from the target. When already within reach it stays where it is.
    if (dt * speed + reach > d) {
        mData.mState = CActorAIData::sIdle;
        mActor->SetVelocity(sf::Vector2f(0.0f, 0.0f));
        if (d > reach)
            mActor->SetPosition(mData.mMoveTarget - toTarget / d * reach, false);
        return;
    }
    mMove = 1;
    // UpdateRotation must have run first, as it sets the angle error used here.
    SetSpeed(CalculateSpeedModifier(mAngleError) * speed);
}

void CActorAI::UpdateRotation(float dt)
{
    const int cur = mActor->GetRotation();
    const float err = std::fabs(static_cast<float>(cur - mData.mTargetRotation));
    mAngleError = err;
    if (err < 1.0f) {
        mAngleError = 0.0f;
        return;
    }
    const float maxTurn = dt * mActor->GetStats()->GetCurrAspects()[aTurnSpeed];
    // a and b are the turns to the target in the positive and negative direction, wrapped to
    // positive degrees; the shorter one wins, capped by the turn speed. From 350 to 10, a is -340
    // and becomes 20 while b is 340, so the actor turns by up to +20. An exact half turn goes the
    // negative way.
    float a = static_cast<float>(mData.mTargetRotation - cur);
    float b = static_cast<float>(cur - mData.mTargetRotation);
    if (a < 0.0f)
        a = std::fmod(a, 360.0f) + 360.0f;
    if (b < 0.0f)
        b = std::fmod(b, 360.0f) + 360.0f;
    if (b > a)
        TurnBy(std::min(maxTurn, a));
    else
        TurnBy(-std::min(maxTurn, b));
}

// Slows an actor that is not yet facing its way: factor 1.0 at no error, 0.8 at 90 degrees, 0.6 at
// 180. The error may arrive unwrapped, since the cosine gives 340 the same result as 20.
float CActorAI::CalculateSpeedModifier(float angleError)
{
    return (std::cos(angleError * kAIPi / 180.0f) + 1.0f) * 0.2f + 0.6f;
}

bool CActorAI::ReachedWaypoint() const
{
    return Length(mData.mMoveTarget - mActor->GetPosition()) < mActor->GetCircleRadius() + mData.mTolerance;
}

int CActorAI::ChooseAbility()
{
    CRand::GetSingleton();
    if (mReadyAbilities.empty())
        return -1;
    const unsigned int n = static_cast<unsigned int>(mReadyAbilities.size());
    return mReadyAbilities[static_cast<unsigned int>(rand()) % n];
}

void CActorAI::TryAttacks()
{
    // The registered players, whatever their numbers: a game with only
    // player 1 still gives monsters someone to fight.
    const std::vector<CPlayer*> players = CPlayerManager::GetSingleton()->GetPlayers();
    for (CPlayer* player : players) {
        if (player)
            TryAttack(player);
    }
}

void CActorAI::TryAttack(CPlayer* player)
{
    CAbilityPerformer& performer = mActor->GetAbilityPerformer();
    // Collected afresh for each player, because an ability started against the previous one may
    // have changed what is available. One ability is drawn at random, and if it is refused no
    // other is tried on this player until the next step.
    mReadyAbilities.clear();
    performer.GetAvailableAbilities(mReadyAbilities);
    if (mReadyAbilities.empty())
        return;
    const int i = ChooseAbility();
    std::vector<SAbilityInstance>& instances = performer.GetInstances();
    if (i < 0 || static_cast<size_t>(i) >= instances.size() || !instances[static_cast<size_t>(i)].mAbility)
        return;
    CAbility* ability = instances[static_cast<size_t>(i)].mAbility;
    // Without a hint the ability needs melee range, whatever its class.
    const bool allowed = ability->mAIHint ? ability->mAIHint->UseAbility(mActor, player)
                                          : ability->InMeleeRange(mActor, player, performer.GetContext(i));
    if (!allowed)
        return;
    // The sound goes with an attack that starts, not with every refused try.
    if (performer.PerformAbility(i, 0.0f) == CAbilityPerformer::prStarted)
        PlayAttackSound();
}

void CActorAI::PlayAttackSound()
{
    CActor::SoundTable& sounds = mActor->GetSounds();
    CActor::SoundTable::iterator found = sounds.find("attack");
    // An empty list must stop here, as the random pick below takes a remainder by its size.
    if (found == sounds.end() || found->second.empty())
        return;
    const unsigned int n = static_cast<unsigned int>(found->second.size());
    Audio::CAudioManager::GetSingleton()->mSoundPlayer.Play(found->second[static_cast<unsigned int>(rand()) % n],
                                                            mActor->GetPosition());
}
