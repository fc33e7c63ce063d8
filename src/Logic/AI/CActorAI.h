// The controller of a monster or NPC, made by the actor's constructor and
// owned and deleted by the actor. Only the face the game objects use exists
// yet: it will also derive (first) from CActorController once actors exist,
// and its step will drive the actor through its scheme.
#pragma once

#include "Logic/AI/CActorAIData.h"
#include "Utils/Memory/CSafePtrable.h"

class CActor;

class CActorAI : public Memory::CSafePtrable<CActorAI>
{
public:
    explicit CActorAI(CActor* actor);
    ~CActorAI() override = default;

    virtual void Update(float dt);

    CActorAIData* GetData() { return &mData; }

private:
    CActorAIData mData;
};
