// The actors one actor has summoned. Made with the summoner and owned by it;
// when it goes, every summoned actor that still exists is marked for deletion.
#pragma once

#include "Utils/Memory/CSafePtr.h"

#include <vector>

class CActor;

class CSummonContainer
{
public:
    explicit CSummonContainer(CActor* owner) : mOwner(owner) {}
    ~CSummonContainer();
    CSummonContainer(const CSummonContainer&) = delete;
    CSummonContainer& operator=(const CSummonContainer&) = delete;

    void AddSummon(CActor* summoned);
    CActor* GetOwner() const { return mOwner; }

private:
    CActor* mOwner;
    std::vector<Memory::CSafePtr<CActor>> mSummons;
};
