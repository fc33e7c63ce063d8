// Movement and ability controller of one player character. The input handler
// sets its inputs every logic step; the player runs Update first in its own
// step, which walks and turns the player and has its performer perform the
// ability of the item the ability key selects. Made and owned by its player.
#pragma once

#include "Logic/CActorController.h"

#include <SFML/System/Vector2.hpp>

class CAbility;
class CPlayer;
class CTriggerEffects;
class IOptionChooser;

class CPlayerController : public CActorController
{
public:
    static constexpr float TurningTimeThreshold = 0.15f;

    explicit CPlayerController(CPlayer* player);
    ~CPlayerController() override;

    void Update(float dt) override;

    void SetWalking(bool forward, bool backward);
    void SetStrafing(bool right, bool left);
    void SetTurning(bool right, bool left);
    void SetWalkingAbsolute(bool up, bool right, bool down, bool left);
    void SetMouseLook(bool mouseLook) { mMouseLook = mouseLook; }
    void SetWalkTarget(bool walk, sf::Vector2f target, bool force);
    void SwitchControls() { mSwitch = !mSwitch; }
    bool AllowKeyHold() const;
    // Whether the player asks for anything this step: a walk, a turn, a walk
    // to the pointer or an ability key. Looking round with the mouse is not an order.
    bool HasOrders() const;
    // A slot key uses the owned ability of that bar slot when it holds one,
    // else the item of the inventory slot of the same number.
    void AbiKeyPressed(int key, bool held, bool slotKey = false);

    // The player's in-game option chooser, made on first use unless one was
    // attached. The controller owns it.
    IOptionChooser* GetOptionChooser();
    // A one-step probe round the player that opens the dialog of an NPC it touches.
    void StartTalk();
    void SetOptionChooser(IOptionChooser* chooser);
    void SetTriggerEffects(CTriggerEffects* effects) { mTriggerEffects = effects; }
    CTriggerEffects* GetTriggerEffects() const { return mTriggerEffects; }

    // Ability slots 0..2: indices into the player's owned abilities, -1 for
    // none. The ability slot bars write them; save games record them.
    static const unsigned ABILITY_SLOTS = 3;
    void SetSlotIndex(unsigned slot, int index);
    int GetSlotIndex(unsigned slot) const { return slot < ABILITY_SLOTS ? mSlotIndices[slot] : -1; }

    CPlayer* GetPlayer() const { return mPlayer; }
    int GetLastResult() const { return mLastResult; }
    int GetAbilityKey() const { return mAbilityKey; }
    bool IsSlotKey() const { return mSlotKey; }
    bool HoldsFocus() const { return mFocusAbility != nullptr; }
    bool GetWalkToTarget() const { return mWalkToTarget; }
    const sf::Vector2f& GetWalkTarget() const { return mWalkTarget; }

    // Degrees of a screen direction (y down): 0 up, 90 left, -90 right.
    static float FacingOf(sf::Vector2f direction);

private:
    static const int MOVE_FORWARD = 1, MOVE_BACKWARD = 2, STRAFE_LEFT = 4, STRAFE_RIGHT = 8;
    static const int TURN_NONE = 0, TURN_LEFT = 1, TURN_RIGHT = 2;

    float CurrentSpeed() const;
    void UpdateMovement(float dt);
    void WalkToTarget();
    void WalkAbsolute();
    void WalkRelative(float dt);
    void UseAbility();
    // The performer's index of the ability the key uses; -1 for none.
    int AbilityIndexOfKey();
    void ForgetFocus();

    CPlayer* mPlayer;
    int mMoveFlags = 0;
    int mTurning = TURN_NONE;
    float mTurnTime = 0.0f;
    int mAbilityKey = -1;
    bool mSlotKey = false;
    CAbility* mFocusAbility = nullptr;
    bool mKeepFocus = false;
    int mLastResult = 2;
    bool mSwitch = false;
    CTriggerEffects* mTriggerEffects = nullptr;
    sf::Vector2f mAbsoluteDirection;
    bool mAbsoluteWalking = false;
    bool mMouseLook = false;
    bool mWalkToTarget = false;
    sf::Vector2f mWalkTarget;
    IOptionChooser* mOptionChooser = nullptr;
    int mSlotIndices[ABILITY_SLOTS] = {-1, -1, -1};
};
