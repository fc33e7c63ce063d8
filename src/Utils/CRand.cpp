/*
 * Scales one draw of the C generator to a fraction and bends it towards a mode; direct rand()
 * calls advance the same sequence.
 */
#include "Utils/CRand.h"

#include <cstdlib>

namespace {
const float kLowEdge = 0.00001f;
const float kHighEdge = 0.99999f;
}

CRand::CRand() : mSeed(1)
{
    srand(1);
}

void CRand::Seed(int32_t seed)
{
    mSeed = seed;
    srand(static_cast<unsigned>(seed));
}

float CRand::Rndf(float mode)
{
    return Shape(mode, static_cast<float>(rand()) * (1.0f / 2147483648.0f));
}

float CRand::Shape(float mode, float u)
{
    float m = mode;
    // Keeps m off 0 and 1, so neither division below has a zero divisor.
    if (m < kLowEdge)
        m = kLowEdge;
    if (m > kHighEdge)
        m = kHighEdge;

    float r, edge;
    if (m > u) {
        r = (m - u) / m;
        edge = kLowEdge;
    } else {
        r = (u - m) / (1.0f - m);
        edge = kHighEdge;
    }
    // Draws far from m land nearest it: r = 1 gives about -0.009, cut to 0. With m = 0.5 and u =
    // 0.75, r = 0.5, d = 0.067 and the result is 0.533.
    float d = 0.1f / (r + 0.1f) - 0.1f;
    if (d < 0.0f)
        d = 0.0f;
    if (d > 1.0f)
        d = 1.0f;
    return (1.0f - d) * m + d * edge;
}
