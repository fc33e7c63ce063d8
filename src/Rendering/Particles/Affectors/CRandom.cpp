/*
 * Moves, ages, turns and scales one particle by rates drawn anew at each call, writing the
 * position directly and leaving vx and vy alone.
 */
#include "Rendering/Particles/Affectors/CRandom.h"

#include "Rendering/Particles/CParticle.h"
#include "Rendering/Particles/ParticleRandom.h"

#include <algorithm>

namespace part {
namespace affector {

void CRandom::Modify(CParticle& particle, float step)
{
    // y takes the first draw and x the second.
    const float u1 = UniformDraw();
    const float u2 = UniformDraw();
    // A range of -10 to 10 with a draw of 0.25 gives -5 pixels a second.
    particle.x += (mVelocityXMin + (mVelocityXMax - mVelocityXMin) * u2) * step;
    particle.y += (mVelocityYMin + (mVelocityYMax - mVelocityYMin) * u1) * step;
    particle.life = std::clamp(particle.life - RangeDraw(mLifeMin, mLifeMax) * step, -1.0f, 1.0f);
    particle.rotation += RangeDraw(mRotationMin, mRotationMax) * step;
    particle.size += RangeDraw(mSizeMin, mSizeMax) * step;
}

}  // namespace affector
}  // namespace part
