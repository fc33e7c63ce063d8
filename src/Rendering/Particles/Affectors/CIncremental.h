// Steady drifts: velocity, gravity and force (pixels per second, added
// together) move the particle; life, rotation and size change at fixed rates.
#pragma once

#include "Rendering/Particles/Affectors/IAffector.h"

namespace part {
namespace affector {

class CIncremental : public IAffector
{
public:
    void Modify(CParticle& particle, float step) override;
    std::string AffectorName() const override { return "Incremental"; }

    float mVelocityX = 0.0f;
    float mVelocityY = 0.0f;
    float mGravityX = 0.0f;
    float mGravityY = 0.0f;
    float mForceX = 0.0f;
    float mForceY = 0.0f;
    float mLifeRate = 0.0f;
    float mRotationRate = 0.0f;
    float mSizeRate = 0.0f;
};

}  // namespace affector
}  // namespace part
