// Gives back every freeze hold, for tests that start again with the world
// running whatever an earlier case left taken.
#pragma once

#include "CGame.h"

inline void ReleaseEveryHold()
{
    for (int hold = 0; hold < FH_COUNT; ++hold)
        CGame::GetSingleton()->ReleaseHold(static_cast<EFreezeHold>(hold));
}
