// Counters of the particle arrays the systems allocate, for "particles-info".
#pragma once

#include "Utils/CSingleton.h"

#include <cstdint>

namespace part {

class CParticlePool : public CSingleton<CParticlePool>
{
public:
    void OnAllocated(uint32_t count);
    void OnReleased(uint32_t count);

    uint32_t mParticlesNow = 0;
    uint32_t mParticlesMost = 0;
    uint32_t mArraysAllocated = 0;
    uint32_t mArraysReleased = 0;
};

}  // namespace part
