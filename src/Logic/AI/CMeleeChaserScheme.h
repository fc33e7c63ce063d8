// Idles, takes the nearest player as target and chases him along the path
// fields; the AI itself swings at whoever is in reach.
// One shared object, owned by CAISchemeManager.
#pragma once

#include "Logic/AI/CAIScheme.h"

class CMeleeChaserScheme : public CAIScheme
{
public:
    void UpdateAI(CActorAIData* ai, float dt) override;
    std::string GetName() const override { return "CMeleeChaserScheme"; }
    void Init(CAISchemeManager& manager) override;
    void RegisterAI(Memory::CSafePtr<CActorAI> ai) override;
    void UnregisterAI(Memory::CSafePtr<CActorAI> ai) override;

private:
    CAIScheme* mGenericCombat = nullptr;
    CAIScheme* mIdleMovement = nullptr;
    CAIScheme* mQuickChaser = nullptr;
};
