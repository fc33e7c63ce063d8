/*
 * Counts particle slots in use and their peak; a release must pass its allocation's count, or the
 * unsigned total drifts.
 */
#include "Rendering/Particles/CParticlePool.h"

namespace part {

void CParticlePool::OnAllocated(uint32_t count)
{
    mParticlesNow += count;
    if (mParticlesNow > mParticlesMost)
        mParticlesMost = mParticlesNow;
    ++mArraysAllocated;
}

void CParticlePool::OnReleased(uint32_t count)
{
    mParticlesNow -= count;
    ++mArraysReleased;
}

}  // namespace part
