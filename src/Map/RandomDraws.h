// The two draws the random map steps share: a factor in [0, 1) from a rand()
// value, and an index below n.
#pragma once

#include <cstdlib>

namespace Map {
namespace RandomDraws {

inline float Factor(int r)
{
    return static_cast<float>(r) * (1.0f / 2147483648.0f);
}

inline unsigned int Draw(unsigned int n)
{
    return static_cast<unsigned int>(rand()) % n;
}

}  // namespace RandomDraws
}  // namespace Map
