// Chases the target along the path field of the targeted player (narrow or
// wide by the actor's size), straight at him once he is near. Keeps the four
// path fields, made with the first object and kept to the end of the run.
#pragma once

#include "Logic/AI/CAIScheme.h"

class CShortestPaths;

class CQuickChaserScheme : public CAIScheme
{
public:
    CQuickChaserScheme();

    void UpdateAI(CActorAIData* ai, float dt) override;
    std::string GetName() const override { return "CQuickChaserScheme"; }
    void Init(CAISchemeManager& manager) override;

    static CShortestPaths* mNarrowPathsToPlayer0;
    static CShortestPaths* mWidePathsToPlayer0;
    static CShortestPaths* mNarrowPathsToPlayer1;
    static CShortestPaths* mWidePathsToPlayer1;

private:
    CAIScheme* mStupidChaser = nullptr;
    CAIScheme* mIdleMovement = nullptr;
};
