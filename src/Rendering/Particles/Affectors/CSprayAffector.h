// Sprays particles: replaces the velocity by one of a drawn length in a random
// direction, or along the particle's own rotation (taken as radians).
#pragma once

#include "Rendering/Particles/Affectors/IAffector.h"

namespace part {
namespace affector {

class CSprayAffector : public IAffector
{
public:
    void Modify(CParticle& particle, float step) override;
    std::string AffectorName() const override { return "Spray"; }

    float mXMin = 1.0f;
    float mXMax = 1.0f;
    float mYMin = 1.0f;
    float mYMax = 1.0f;
    bool mRandomDirection = true;
};

}  // namespace affector
}  // namespace part
