// The controller of a monster or NPC, made by the actor's constructor and
// owned and deleted by the actor. Each step its scheme decides where to walk
// or face, the AI walks and turns the actor there and tries the actor's
// ready abilities against every registered player.
#pragma once

#include "Logic/AI/CActorAIData.h"
#include "Logic/CActorController.h"
#include "Utils/Memory/CSafePtrable.h"

#include <string>
#include <vector>

class CActor;
class CAIScheme;
class CPlayer;

class CActorAI : public CActorController, public Memory::CSafePtrable<CActorAI>
{
public:
    explicit CActorAI(CActor* actor);
    ~CActorAI() override = default;

    void Update(float dt) override;

    // Leaves the old scheme, joins the new one; null leaves the AI without scheme.
    void SetScheme(CAIScheme* scheme, float weight);
    // False, with a message, when no scheme has that name; the old one stays.
    bool SetScheme(const std::wstring& name, std::string* message);
    CAIScheme* GetScheme() const { return mScheme; }
    float GetSchemeWeight() const { return mSchemeWeight; }

    int ChooseAbility();
    void UpdateRotation(float dt);
    static float CalculateSpeedModifier(float angleError);
    bool ReachedWaypoint() const;

    CActorAIData* GetData() { return &mData; }
    float GetAngleError() const { return mAngleError; }

private:
    void UpdateMovement(float dt);
    void UpdateWalk(float dt);
    void TryAttacks();
    void TryAttack(CPlayer* player);
    void PlayAttackSound();

    CActorAIData mData;
    float mAngleError = 0.0f;
    CAIScheme* mScheme = nullptr;
    float mSchemeWeight = 0.0f;
    std::vector<int> mReadyAbilities;
};
