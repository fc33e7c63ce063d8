// The flock chaser's place in the registry. Until flocks exist it chases like
// the melee chaser; it already keeps the debug-drawing switch.
#pragma once

#include "Logic/AI/CAIScheme.h"

class CBoidChaserScheme : public CAIScheme
{
public:
    void UpdateAI(CActorAIData* ai, float dt) override;
    std::string GetName() const override { return "CBoidChaserScheme"; }
    void Init(CAISchemeManager& manager) override;

    void SetDebug(bool on) { mDebug = on; }
    bool GetDebug() const { return mDebug; }

private:
    CAIScheme* mMeleeChaser = nullptr;
    CAIScheme* mIdleMovement = nullptr;
    bool mDebug = false;
};
