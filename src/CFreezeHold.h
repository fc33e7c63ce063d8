// One owner's freeze hold, kept by the owner as a member: when the owner goes,
// its hold is given back with it, so the world never stays frozen for an owner
// that is no more. The game may already be gone when an owner ends at exit.
#pragma once

#include "EFreezeHold.h"

class CFreezeHold
{
public:
    explicit CFreezeHold(EFreezeHold reason) : mReason(reason) {}
    CFreezeHold(const CFreezeHold&) = delete;
    CFreezeHold& operator=(const CFreezeHold&) = delete;
    ~CFreezeHold()
    {
        if (mTaken)
            Release();
    }

    void Take();
    // Gives the reason's hold back, also when this member did not take it.
    void Release();
    bool IsTaken() const { return mTaken; }

private:
    EFreezeHold mReason;
    bool mTaken = false;
};
