// Walks up to a player within seven units until it is closer than three,
// then stands facing him for up to seven seconds; its hinted abilities do the rest.
// One shared object, owned by CAISchemeManager.
#pragma once

#include "Logic/AI/CAIScheme.h"

class CRangedCasterScheme : public CAIScheme
{
public:
    void UpdateAI(CActorAIData* ai, float dt) override;
    std::string GetName() const override { return "CRangedCasterScheme"; }
    void Init(CAISchemeManager& manager) override;

private:
    CAIScheme* mGenericCombat = nullptr;
    CAIScheme* mIdleMovement = nullptr;
    CAIScheme* mQuickChaser = nullptr;
    CAIScheme* mTurning = nullptr;
};
