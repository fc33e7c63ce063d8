// Chases the target along the path field of the targeted player (narrow or
// wide by the actor's size), straight at him once he is near. Owns the four
// path fields, made with the first object and kept to the end of the run.
#pragma once

#include "Logic/AI/CAIScheme.h"

#include <memory>

class CShortestPaths;

class CQuickChaserScheme : public CAIScheme
{
public:
    CQuickChaserScheme();

    void UpdateAI(CActorAIData* ai, float dt) override;
    std::string GetName() const override { return "CQuickChaserScheme"; }
    void Init(CAISchemeManager& manager) override;

    // Deletes the fields, so the next scheme makes them again for its map.
    static void DropPathFields();

    static std::unique_ptr<CShortestPaths> mNarrowPathsToPlayer0;
    static std::unique_ptr<CShortestPaths> mWidePathsToPlayer0;
    static std::unique_ptr<CShortestPaths> mNarrowPathsToPlayer1;
    static std::unique_ptr<CShortestPaths> mWidePathsToPlayer1;

private:
    CAIScheme* mStupidChaser = nullptr;
    CAIScheme* mIdleMovement = nullptr;
};
