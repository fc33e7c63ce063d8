// Movement and ability controller of one player character. The input handler
// sets its inputs every logic step; the player's actor runs Update, which walks
// and turns the actor and has its performer perform the ability of the item the
// ability key selects. Owned by the player's actor.
#pragma once

#include <SFML/System/Vector2.hpp>

class CAbility;
class CTriggerEffects;
class IControlledActor;
class IOptionChooser;

class CPlayerController
{
public:
    static constexpr float TurningTimeThreshold = 0.15f;

    explicit CPlayerController(IControlledActor* actor);
    virtual ~CPlayerController();

    virtual void Update(float dt);

    void SetWalking(bool forward, bool backward);
    void SetStrafing(bool right, bool left);
    void SetTurning(bool right, bool left);
    void SetWalkingAbsolute(bool up, bool right, bool down, bool left);
    void SetMouseLook(bool mouseLook) { mMouseLook = mouseLook; }
    void SetWalkTarget(bool walk, sf::Vector2f target, bool force);
    void SwitchControls() { mSwitch = !mSwitch; }
    bool AllowKeyHold() const;
    void AbiKeyPressed(int key, bool held);

    // Made on first use once the game screens have the chooser; until then the
    // one attached here, or none. The controller owns it.
    IOptionChooser* GetOptionChooser() { return mOptionChooser; }
    void SetOptionChooser(IOptionChooser* chooser);
    void SetTriggerEffects(CTriggerEffects* effects) { mTriggerEffects = effects; }

    // Turning in degrees, counter-clockwise on screen; the true rotation stays in [0, 360).
    void TurnBy(float degrees);
    float GetTrueRot() const { return mTrueRotation; }
    void SetTrueRot(float degrees) { mTrueRotation = degrees; }
    IControlledActor* GetActor() const { return mActor; }
    int GetLastResult() const { return mLastResult; }
    int GetAbilityKey() const { return mAbilityKey; }
    bool HoldsFocus() const { return mFocusAbility != nullptr; }
    bool GetWalkToTarget() const { return mWalkToTarget; }
    const sf::Vector2f& GetWalkTarget() const { return mWalkTarget; }

    // Degrees of a screen direction (y down): 0 up, 90 left, -90 right.
    static float FacingOf(sf::Vector2f direction);

private:
    static const int MOVE_FORWARD = 1, MOVE_BACKWARD = 2, STRAFE_LEFT = 4, STRAFE_RIGHT = 8;
    static const int TURN_NONE = 0, TURN_LEFT = 1, TURN_RIGHT = 2;

    // The shared actor-controller step: inputs cleared, velocity along and across the facing.
    void ResetInputs();
    void SetSpeed(float speed);
    void UpdateMovement(float dt);
    void WalkToTarget();
    void WalkAbsolute();
    void WalkRelative(float dt);
    void UseAbility();
    void ForgetFocus();
    int InvPosForKey(int key) const;

    IControlledActor* mActor;
    int mMove = 0;
    int mStrafe = 0;
    float mTrueRotation = 0.0f;

    int mMoveFlags = 0;
    int mTurning = TURN_NONE;
    float mTurnTime = 0.0f;
    int mAbilityKey = -1;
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
};
