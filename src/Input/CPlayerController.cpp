/*
 * Keeps the orders given to one player and carries them out in Update, movement first, then the
 * ability key. The movement flags and the ability key stay in force until they are set again, so
 * the caller has to report releases too. A focus ability lives on only if its key is reported as
 * held again before the next Update; otherwise that Update breaks the focus.
 */
#include "Input/CPlayerController.h"

#include "GUI/CHud.h"
#include "GUI/CInGameOptionChooser.h"
#include "Input/IOptionChooser.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/CDetector.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayer.h"
#include "Logic/Loots/CItem.h"
#include "Utils/Directions.h"
#include "Utils/Maths.h"

#include <cmath>
#include <cstdio>

namespace {
// The facing rule's own constant, not pi.
const float kHalfTurnConstant = 3.1415f;
// Squared, so arrival counts within about 0.32 units of the target.
const float kArrivedSquaredDistance = 0.1f;
}

CPlayerController::CPlayerController(CPlayer* player) : CActorController(player), mPlayer(player)
{
    fprintf(stderr, "CPlayerController::CPlayerController()\n");
}

CPlayerController::~CPlayerController()
{
    fprintf(stderr, "CPlayerController::~CPlayerController()\n");
    delete mOptionChooser;
}

void CPlayerController::SetSlotIndex(unsigned slot, int index)
{
    if (slot < ABILITY_SLOTS)
        mSlotIndices[slot] = index;
}

float CPlayerController::FacingOf(sf::Vector2f direction)
{
    // Facing is 0 for up, about 90 for left, -90 for right and 180 for down: (1, 0) has dot
    // product 0, acos gives a quarter turn, and the positive x makes it negative.
    const sf::Vector2f unit = Maths::Normalize(direction);
    const float c = -unit.y;  // dot product with the up vector (0, -1)
    const float angle = 180.0f * std::acos(c) / kHalfTurnConstant;
    return direction.x > 0.0f ? -angle : angle;
}

void CPlayerController::SetWalking(bool forward, bool backward)
{
    // Both bits are cleared first, so a key let go drops out and two opposite keys cancel each
    // other.
    mMoveFlags &= ~(MOVE_FORWARD | MOVE_BACKWARD);
    if (forward != backward)
        mMoveFlags |= forward ? MOVE_FORWARD : MOVE_BACKWARD;
}

void CPlayerController::SetStrafing(bool right, bool left)
{
    mMoveFlags &= ~(STRAFE_LEFT | STRAFE_RIGHT);
    if (right != left)
        mMoveFlags |= right ? STRAFE_RIGHT : STRAFE_LEFT;
}

void CPlayerController::SetTurning(bool right, bool left)
{
    // Resetting the time here makes the next turn start slowly again, through the ramp in
    // WalkRelative.
    if (right == left) {
        mTurning = TURN_NONE;
        mTurnTime = 0.0f;
        return;
    }
    mTurning = right ? TURN_RIGHT : TURN_LEFT;
}

void CPlayerController::SetWalkingAbsolute(bool up, bool right, bool down, bool left)
{
    mAbsoluteDirection = sf::Vector2f(static_cast<float>(right) - static_cast<float>(left),
                                      static_cast<float>(down) - static_cast<float>(up));
    mAbsoluteWalking = up || right || down || left;
}

void CPlayerController::SetWalkTarget(bool walk, sf::Vector2f target, bool force)
{
    // Only a forced call can end the walk here; an unforced false leaves it running to the stored
    // target.
    if (force)
        mWalkToTarget = walk;
    else if (!walk)
        return;
    else
        mWalkToTarget = true;
    if (walk)
        mWalkTarget = target;
}

bool CPlayerController::AllowKeyHold() const
{
    return mAbilityKey != -1 && mFocusAbility != nullptr;
}

bool CPlayerController::HasOrders() const
{
    return mMoveFlags != 0 || mTurning != TURN_NONE || mAbsoluteWalking || mWalkToTarget || mAbilityKey != -1;
}

void CPlayerController::AbiKeyPressed(int key, bool held, bool slotKey)
{
    // Another number, or the same number from the other key set, breaks a running focus; the same
    // key marks it to be kept through the next Update.
    if (mFocusAbility && (key != mAbilityKey || slotKey != mSlotKey))
        ForgetFocus();
    if (!held) {
        mAbilityKey = -1;
        mSlotKey = false;
        return;
    }
    if (mFocusAbility && key == mAbilityKey && slotKey == mSlotKey)
        mKeepFocus = true;
    mAbilityKey = key;
    mSlotKey = slotKey;
}

// A one-step talk detector: the collision pass meets the NPCs in reach and the
// detector's next step opens the dialog of the one it met.
void CPlayerController::StartTalk()
{
    CDetector* detector = CPhysicalManager::GetSingleton()->CreateDetector(L"");
    detector->SetPosition(mPlayer->GetPosition(), false);
    detector->SetBoundingCircle(2.0f);
    detector->SetCollidingPhysicals(PHYSICAL_NPC);
    detector->SetBehaviour(CDetector::bhTalk);
    detector->SetFramesToDeath(1);
}

IOptionChooser* CPlayerController::GetOptionChooser()
{
    // Made on first use and owned by this controller, which deletes it in the destructor or when
    // another is set.
    if (!mOptionChooser) {
        fprintf(stderr, "Creating new chooser\n");
        CInGameOptionChooser* chooser = CInGameOptionChooser::CreateChooser();
        chooser->SetPlayer(mPlayer);
        chooser->SetOptionImages("data/GUI/btn-up.png", "data/GUI/btn-hover.png");
        chooser->SetOptionFont("data/GUI/verdana.ttf", 12.0f);
        chooser->SetOptionColor(sf::Color::White);
        chooser->SetOptionSize(sf::Vector2f(60.0f, 60.0f));
        chooser->SetRadius(80.0f);
        mOptionChooser = chooser;
    }
    return mOptionChooser;
}

void CPlayerController::SetOptionChooser(IOptionChooser* chooser)
{
    // Setting the same chooser again must not delete it. After null, GetOptionChooser makes a
    // default one.
    if (chooser != mOptionChooser)
        delete mOptionChooser;
    mOptionChooser = chooser;
}

float CPlayerController::CurrentSpeed() const
{
    return mPlayer->GetStats()->GetCurrAspects()[aSpeed];
}

void CPlayerController::Update(float dt)
{
    if (mActor->GetActorState() != CActor::asActive)
        return;
    CActorController::Update(dt);
    UpdateMovement(dt);
    // With a focus key held, the first Update uses the ability and remembers it, later ones find
    // mKeepFocus set and neither break nor restart it, and after the release the flag is missing
    // and the focus is broken.
    if (mFocusAbility && !mKeepFocus)
        ForgetFocus();
    if (mAbilityKey != -1 && !mKeepFocus)
        UseAbility();
    mKeepFocus = false;
}

void CPlayerController::UpdateMovement(float dt)
{
    // A walking key takes over from a walk to the pointer, which may never arrive.
    if (mAbsoluteWalking || (mMoveFlags & (MOVE_FORWARD | MOVE_BACKWARD | STRAFE_LEFT | STRAFE_RIGHT)) != 0)
        mWalkToTarget = false;
    if (mWalkToTarget)
        WalkToTarget();
    else if (mAbsoluteWalking)
        WalkAbsolute();
    else
        WalkRelative(dt);
}

void CPlayerController::WalkToTarget()
{
    const sf::Vector2f toTarget = mWalkTarget - mActor->GetPosition();
    // Returning here also keeps a zero distance away from Normalize.
    if (toTarget.x * toTarget.x + toTarget.y * toTarget.y <= kArrivedSquaredDistance) {
        mWalkToTarget = false;
        return;
    }
    mMove = 1;
    const float speed = CurrentSpeed();
    SetSpeed(speed);
    mActor->SetVelocity(Maths::Normalize(toTarget) * speed);
}

void CPlayerController::WalkAbsolute()
{
    // Without this a diagonal of (1, -1) would walk about 1.41 times as fast as a straight line.
    const sf::Vector2f direction = Maths::Normalize(mAbsoluteDirection);
    mMove = 1;
    const float speed = CurrentSpeed();
    SetSpeed(speed);
    mActor->SetVelocity(direction * speed);
    // With mouse look the input handler sets the facing, so walking must not turn the player as
    // well.
    if (!mMouseLook)
        TurnBy(FacingOf(direction) - mTrueRotation);
}

void CPlayerController::WalkRelative(float dt)
{
    if (mMoveFlags & STRAFE_RIGHT)
        mStrafe = 1;
    else if (mMoveFlags & STRAFE_LEFT)
        mStrafe = -1;
    if (mMoveFlags & MOVE_FORWARD)
        mMove = 1;
    else if (mMoveFlags & MOVE_BACKWARD)
        mMove = -1;
    SetSpeed(CurrentSpeed());

    float factor = 0.0f;
    if (mTurning != TURN_NONE) {
        factor = mTurning == TURN_LEFT ? 1.0f : -1.0f;
        if (mSwitch && (mMoveFlags & MOVE_BACKWARD))
            factor = -factor;
    }
    // The turn speed grows linearly from 0 to full over the threshold: halfway through, the factor
    // is 0.5. The first step after a reset has time 0 and does not turn yet.
    if (mTurnTime < TurningTimeThreshold)
        factor *= mTurnTime / TurningTimeThreshold;
    mTurnTime += dt;
    if (!mMouseLook)
        TurnBy(mPlayer->GetStats()->GetCurrAspects()[aTurnSpeed] * dt * factor);
}

int CPlayerController::AbilityIndexOfKey()
{
    const unsigned slot = static_cast<unsigned>(mAbilityKey);
    if (mSlotKey && slot < ABILITY_SLOTS && CLogic::Exists() && mPlayer->GetNumber() >= 0) {
        // The bar is the one record of the slots: the index is read from it
        // now, as items taken or dropped move the owned abilities.
        CLogic::GetSingleton()->GetGameScreens()->UpdatePlayerData(static_cast<unsigned>(mPlayer->GetNumber()));
        // A slot with a negative index falls through to the item lookup with the same number.
        if (mSlotIndices[slot] >= 0)
            return mSlotIndices[slot];
    }
    // Key 0 prefers the current item and falls back to item 0; other keys take the item of their
    // number. Without an item the result is -1 and UseAbility does nothing.
    CItem* item = mAbilityKey == 0 ? mPlayer->GetCurrentItem() : nullptr;
    if (!item)
        item = mPlayer->GetItem(static_cast<unsigned long>(mAbilityKey));
    return item ? mPlayer->GetAbilityPerformer().FindAbilityIndexByInvPos(item->GetSlot()) : -1;
}

void CPlayerController::UseAbility()
{
    const int index = AbilityIndexOfKey();
    if (index < 0)
        return;
    CAbilityPerformer& performer = mPlayer->GetAbilityPerformer();
    performer.SetReadyingAnim(nullptr);
    const int result = performer.PerformAbility(index, 0.0f);
    CAbility* ability = performer.GetAbility(index);
    // Remembering the ability makes AllowKeyHold true and lets the next report of the same key
    // keep it going.
    if (ability && ability->mIsFocus)
        mFocusAbility = ability;
    if (CLogic::Exists())
        for (unsigned n = 0; n < 2; ++n)
            CLogic::GetSingleton()->GetHud(n)->Update(0.0f);
    mLastResult = result;
}

void CPlayerController::ForgetFocus()
{
    // Cleared before BreakFocus, so AllowKeyHold already reads false during that call.
    mFocusAbility = nullptr;
    mPlayer->GetAbilityPerformer().BreakFocus();
}
