// Walks to random points anywhere on the map, a new one after arriving
// or after two seconds towards the same point.
// One shared object, owned by CAISchemeManager.
#pragma once

#include "Logic/AI/CAIScheme.h"

class CWandererScheme : public CAIScheme
{
public:
    void UpdateAI(CActorAIData* ai, float dt) override;
    std::string GetName() const override { return "CWandererScheme"; }
    void Init(CAISchemeManager& manager) override;
};
