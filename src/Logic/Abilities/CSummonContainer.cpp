#include "Logic/Abilities/CSummonContainer.h"

#include "Logic/CActor.h"

CSummonContainer::~CSummonContainer()
{
    for (CActor* summoned : mSummons)
        if (summoned)
            summoned->MarkForDelete();
}

void CSummonContainer::AddSummon(CActor* summoned)
{
    mSummons.push_back(Memory::CSafePtr<CActor>(summoned));
}
