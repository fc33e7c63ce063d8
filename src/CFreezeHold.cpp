#include "CFreezeHold.h"

#include "CGame.h"

void CFreezeHold::Take()
{
    mTaken = true;
    CGame::GetSingleton()->TakeHold(mReason);
}

void CFreezeHold::Release()
{
    mTaken = false;
    // Without a game there is no hold to give back; asking would build a new game.
    if (CGame::Exists())
        CGame::GetSingleton()->ReleaseHold(mReason);
}
