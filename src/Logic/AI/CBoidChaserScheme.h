// Monsters that hunt as one flock: the flock as a whole chases like one
// melee chaser standing at its centre, and each member takes its own chase
// or idle move and bends it by the classic flocking rules. One shared object,
// owned by CAISchemeManager; it owns its flock.
#pragma once

#include "Logic/AI/CAIScheme.h"
#include "Logic/AI/CActorFlock.h"

#include <SFML/System/Vector2.hpp>
#include <vector>

class CActor;
class CPhysical;

class CBoidChaserScheme : public CAIScheme
{
public:
    // Flocks ordered as a heap, the one updated longest on top.
    struct CActorFlockComparison
    {
        bool operator()(const CActorFlock* a, const CActorFlock* b) const { return a->mTime < b->mTime; }
    };

    CBoidChaserScheme();

    void RegisterAI(Memory::CSafePtr<CActorAI> ai) override;
    void UnregisterAI(Memory::CSafePtr<CActorAI> ai) override;
    void Update(float dt) override;
    void UpdateAI(CActorAIData* ai, float dt) override;
    std::string GetName() const override { return "CBoidChaserScheme"; }
    void Init(CAISchemeManager& manager) override;

    void SetDebug(bool on) { mDebug = on; }
    bool GetDebug() const { return mDebug; }
    CActorFlock& GetFlock() { return mSchemeFlock; }
    size_t GetMemberCount() const { return mMembers.size(); }

    // The flock members that count as neighbours of the actor, in flock order.
    static void CollectNeighbours(const CActorAIData* ai, std::vector<CActor*>& out);
    // The heading test of two neighbours: a(v) against a(v - w).
    static bool SameHeading(const sf::Vector2f& own, const sf::Vector2f& other);

    static void Rule0_EatThePlayer(const CActorAIData* ai, sf::Vector2f& p, float weight);
    static void Rule1_MoveLikeOthers(const CActorAIData* ai, sf::Vector2f& p, const std::vector<CActor*>& others,
                                     float weight);
    static void Rule2_BeInCenter(const CActorAIData* ai, sf::Vector2f& p, const std::vector<CActor*>& others,
                                 float weight);
    static void Rule3_KeepSafeDistance(const CActorAIData* ai, sf::Vector2f& p, const std::vector<CActor*>& others,
                                       float weight, float safe);
    void Rule4_AvoidObstacles(const CActorAIData* ai, sf::Vector2f& p, float weight, float reach);

private:
    void UpdateFlock(float dt, CActorFlock* flock);
    void Chase(CActorAIData* ai, CActor* actor, float dt);
    void Idle(CActorAIData* ai, CActor* actor, float dt);
    void DebugLine(const char* cls, const CActorAIData* ai, sf::Vector2f from, float dt) const;

    std::vector<CActorFlock*> mFlocks;
    std::vector<Memory::CSafePtr<CActorAI>> mMembers;
    CAIScheme* mChaseScheme = nullptr;
    CAIScheme* mIdleScheme = nullptr;
    CActorFlock mSchemeFlock;
    bool mDebug = false;
    std::vector<CPhysical*> mObstacles;
    std::vector<CActor*> mNeighbours;
};
