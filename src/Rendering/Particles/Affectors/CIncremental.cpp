/*
 * Applies fixed rates times the step to one particle, moving its position directly and leaving vx
 * and vy alone.
 */
#include "Rendering/Particles/Affectors/CIncremental.h"

#include "Rendering/Particles/CParticle.h"

#include <algorithm>

namespace part {
namespace affector {

void CIncremental::Modify(CParticle& particle, float step)
{
    particle.x += (mVelocityX + mGravityX + mForceX) * step;
    particle.y += (mVelocityY + mGravityY + mForceY) * step;
    // A rate of 0.5 takes half a life a second.
    particle.life = std::clamp(particle.life - mLifeRate * step, -1.0f, 1.0f);
    particle.rotation += mRotationRate * step;
    particle.size += mSizeRate * step;
}

}  // namespace affector
}  // namespace part
