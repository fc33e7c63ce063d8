// The controller of a monster or NPC, made by the actor's constructor and
// owned and deleted by the actor. Only the face the game objects use exists
// yet: its step is the shared controller step, and driving the actor through
// its scheme comes with the AI subsystem.
#pragma once

#include "Logic/AI/CActorAIData.h"
#include "Logic/CActorController.h"
#include "Utils/Memory/CSafePtrable.h"

class CActor;

class CActorAI : public CActorController, public Memory::CSafePtrable<CActorAI>
{
public:
    explicit CActorAI(CActor* actor);
    ~CActorAI() override = default;

    void Update(float dt) override;

    CActorAIData* GetData() { return &mData; }

private:
    CActorAIData mData;
};
