// Jitter: every step draws a velocity, a life loss, a turn and a growth from
// its ranges.
#pragma once

#include "Rendering/Particles/Affectors/IAffector.h"

namespace part {
namespace affector {

class CRandom : public IAffector
{
public:
    void Modify(CParticle& particle, float step) override;
    std::string AffectorName() const override { return "Random"; }

    float mLifeMin = 0.001f;
    float mLifeMax = 0.001f;
    float mRotationMin = 0.0f;
    float mRotationMax = 0.0f;
    float mSizeMin = 0.0f;
    float mSizeMax = 0.0f;
    float mVelocityXMin = 0.0f;
    float mVelocityYMin = 0.0f;
    float mVelocityXMax = 0.0f;
    float mVelocityYMax = 0.0f;
};

}  // namespace affector
}  // namespace part
