// The actors summoned on one actor, a member of every actor, grouped by the
// summoner that made them: a summoner's next group replaces its last one, and
// the whole record is dismissed (its actors marked for deletion) with the owner.
#pragma once

#include "Utils/Memory/CSafePtr.h"

#include <vector>

class CActor;
class CSummoner;

class CSummonContainer
{
public:
    struct SSummonedActor
    {
        Memory::CSafePtr<CActor> mActor;  // reads null once the actor is gone
        CSummoner* mSummoner;             // the group it belongs to
        float mTtl;                       // recorded only; it does not expire the actor
    };

    explicit CSummonContainer(CActor* owner) : mOwner(owner) {}
    ~CSummonContainer();
    CSummonContainer(const CSummonContainer&) = delete;
    CSummonContainer& operator=(const CSummonContainer&) = delete;

    // Dismisses the summoner's earlier group, then records the given actors.
    void RegisteredSummoned(const std::vector<Memory::CSafePtr<CActor>>& actors, CSummoner* summoner, float ttl);

    CActor* GetOwner() const { return mOwner; }
    const std::vector<SSummonedActor>& GetSummoned() const { return mSummoned; }

private:
    void Dismiss(CSummoner* summoner);

    CActor* mOwner;
    std::vector<SSummonedActor> mSummoned;
};
