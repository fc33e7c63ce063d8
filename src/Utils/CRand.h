// The random source over the C generator: seeded with 1 when created, reseeded
// from the wall clock when the game runs. Callers use rand() directly after
// making sure it exists; Rndf adds one shaped draw.
#pragma once

#include "Utils/CSingleton.h"

#include <cstdint>

class CRand : public CSingleton<CRand>
{
public:
    CRand();

    void Seed(int32_t seed);
    int32_t GetSeed() const { return mSeed; }

    // A number in [0.00001, 0.99999] that falls near mode far more often than elsewhere.
    float Rndf(float mode);
    // The same shaping for a given uniform draw in [0, 1); Rndf feeds it rand().
    static float Shape(float mode, float uniform);

private:
    int32_t mSeed;
};
