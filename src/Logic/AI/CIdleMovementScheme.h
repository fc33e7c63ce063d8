// Idling: lair guardian for actors with a lair, wanderer for the others.
// One shared object, owned by CAISchemeManager.
#pragma once

#include "Logic/AI/CAIScheme.h"

class CIdleMovementScheme : public CAIScheme
{
public:
    void UpdateAI(CActorAIData* ai, float dt) override;
    std::string GetName() const override { return "CIdleMovementScheme"; }
    void Init(CAISchemeManager& manager) override;

private:
    CAIScheme* mLairGuardian = nullptr;
    CAIScheme* mWanderer = nullptr;
};
