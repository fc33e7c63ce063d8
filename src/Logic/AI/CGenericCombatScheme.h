// Only chooses the target: the nearest player.
// One shared object, owned by CAISchemeManager.
#pragma once

#include "Logic/AI/CAIScheme.h"

class CGenericCombatScheme : public CAIScheme
{
public:
    void UpdateAI(CActorAIData* ai, float dt) override;
    std::string GetName() const override { return "CGenericCombatScheme"; }
    void Init(CAISchemeManager& manager) override;
};
