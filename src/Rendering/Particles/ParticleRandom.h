// The particles' draws from the C generator, as the rest of the game makes
// them: u = rand() / 2^31, and a value in a range is min + (max - min) x u.
#pragma once

#include "Utils/CRand.h"

#include <cstdint>
#include <cstdlib>

namespace part {

inline float UniformDraw()
{
    CRand::GetSingleton();
    return static_cast<float>(rand()) * 4.656613e-10f;
}

inline float RangeDraw(float minimum, float maximum)
{
    return minimum + (maximum - minimum) * UniformDraw();
}

// start + rand() mod (end - start) in unsigned arithmetic; start when equal.
inline uint32_t OffsetDraw(uint32_t start, uint32_t end)
{
    if (start == end)
        return start;
    CRand::GetSingleton();
    return start + static_cast<uint32_t>(rand()) % (end - start);
}

}  // namespace part
