// Walks to random points within three units of the actor's lair.
// One shared object, owned by CAISchemeManager.
#pragma once

#include "Logic/AI/CAIScheme.h"

class CLairGuardianScheme : public CAIScheme
{
public:
    void UpdateAI(CActorAIData* ai, float dt) override;
    std::string GetName() const override { return "CLairGuardianScheme"; }
    void Init(CAISchemeManager& manager) override;
};
