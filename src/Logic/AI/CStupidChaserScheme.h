// Walks straight at the target until the two collision circles touch.
// One shared object, owned by CAISchemeManager.
#pragma once

#include "Logic/AI/CAIScheme.h"

class CStupidChaserScheme : public CAIScheme
{
public:
    void UpdateAI(CActorAIData* ai, float dt) override;
    std::string GetName() const override { return "CStupidChaserScheme"; }
    void Init(CAISchemeManager& manager) override;
};
