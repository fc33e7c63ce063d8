// Base of what drives one actor: the move and strafe inputs, the true facing
// and the movement primitives (turning, speed along and across the facing)
// that the player controller and the AI refine. Owned by its actor.
#pragma once

#include "Utils/Memory/RefCntPtr.h"

class CActor;
class CEffectSource;

class CActorController
{
public:
    explicit CActorController(CActor* actor);
    virtual ~CActorController() {}
    CActorController(const CActorController&) = delete;
    CActorController& operator=(const CActorController&) = delete;

    // Clears the inputs and the movement kind; an actor that cannot act stops.
    virtual void Update(float step);
    // Only finds out who is behind the source.
    virtual void GotDamageFrom(float amount, Memory::RefCntPtr<CEffectSource> source);

    void SetMove(int move) { mMove = move; }
    void SetStrafe(int strafe) { mStrafe = strafe; }
    int GetMove() const { return mMove; }
    int GetStrafe() const { return mStrafe; }
    float GetTrueRot() const { return mTrueRotation; }
    void SetTrueRot(float degrees) { mTrueRotation = degrees; }

    // Degrees, counter-clockwise; only an active actor turns.
    void TurnBy(float degrees);
    // The inputs along and across the facing, scaled to the speed; only an
    // active actor with an input changes its velocity.
    void SetSpeed(float speed);

    CActor* GetActor() const { return mActor; }

protected:
    CActor* mActor;
    int mStrafe;
    int mMove;
    float mTrueRotation;
};
