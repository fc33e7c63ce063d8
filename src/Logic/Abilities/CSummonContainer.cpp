#include "Logic/Abilities/CSummonContainer.h"

#include "Logic/CActor.h"

#include <cstdio>

namespace {

void MarkIfAlive(CActor* actor)
{
    if (actor)
        actor->MarkForDelete();
}

}  // namespace

CSummonContainer::~CSummonContainer()
{
    // Only marked: the object manager deletes them in its own frame step.
    for (const SSummonedActor& record : mSummoned)
        MarkIfAlive(record.mActor);
}

void CSummonContainer::RegisteredSummoned(const std::vector<Memory::CSafePtr<CActor>>& actors, CSummoner* summoner,
                                          float ttl)
{
    if (!summoner) {
        fprintf(stderr, "CSummonContainer::RegisterSummoned: summoner is NULL, aborting\n");
        return;
    }
    Dismiss(summoner);
    for (const Memory::CSafePtr<CActor>& actor : actors)
        mSummoned.push_back(SSummonedActor{actor, summoner, ttl});
}

void CSummonContainer::Dismiss(CSummoner* summoner)
{
    // The last record fills the hole, so the same place is looked at again.
    for (std::size_t i = 0; i < mSummoned.size();) {
        if (mSummoned[i].mSummoner != summoner) {
            ++i;
            continue;
        }
        MarkIfAlive(mSummoned[i].mActor);
        mSummoned[i] = mSummoned.back();
        mSummoned.pop_back();
    }
}
