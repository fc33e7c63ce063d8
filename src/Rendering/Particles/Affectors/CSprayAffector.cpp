#include "Rendering/Particles/Affectors/CSprayAffector.h"

#include "Rendering/Particles/CParticle.h"
#include "Rendering/Particles/ParticleRandom.h"

#include <cmath>

namespace part {
namespace affector {

void CSprayAffector::Modify(CParticle& particle, float step)
{
    // The random angle is drawn in degrees and still handed on as radians.
    const double angle = mRandomDirection ? static_cast<double>(UniformDraw()) * 360.0 : particle.rotation;
    const double x = RangeDraw(mXMin, mXMax);
    const double y = RangeDraw(mYMin, mYMax);
    particle.vx = static_cast<float>(x * std::sin(angle) * 1000.0 * step);
    particle.vy = static_cast<float>(y * std::cos(angle) * 1000.0 * step);
}

}  // namespace affector
}  // namespace part
