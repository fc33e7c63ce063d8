// The per-actor data block the shared AI schemes work on: movement state,
// where to walk or face, the chased target and the running sub-scheme.
// Owned by its CActorAI (a flock keeps one without owner).
#pragma once

#include "Utils/Memory/CSafePtr.h"

#include <SFML/System/Vector2.hpp>

class CActor;
class CActorAI;
class CActorFlock;
class CAIScheme;

class CActorAIData
{
public:
    enum EState
    {
        sIdle = 0,
        sTurning = 1,
        sMoving = 2
    };

    explicit CActorAIData(CActorAI* owner);
    ~CActorAIData();
    CActorAIData(const CActorAIData&) = delete;
    CActorAIData& operator=(const CActorAIData&) = delete;

    CActor* GetActor() const;
    sf::Vector2f GetPosition() const;
    void MoveTo(sf::Vector2f point, float tolerance);
    void LookTowards(const sf::Vector2f& point);
    void TurnTowards(int degrees) { mTargetRotation = degrees; }
    // Another scheme stops the actor where it stands.
    void SetMovementScheme(CAIScheme* scheme);
    void Update(float dt) { mMovementSchemeTime += dt; }

    CActorAI* mActorAI;
    int mState = sIdle;
    sf::Vector2f mMoveTarget;
    float mTolerance = 0.0f;
    int mTargetRotation = 0;
    Memory::CSafePtr<CActor> mTarget;
    float mMoveTime = 0.0f;
    CAIScheme* mMovementScheme = nullptr;
    float mMovementSchemeTime = 0.0f;
    CActorFlock* mFlock = nullptr;
    bool mNewMoveTarget = false;
    // Non-zero keeps the AI from moving its actor and from using its abilities.
    int mHold = 0;
};
