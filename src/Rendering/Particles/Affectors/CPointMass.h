// Pulls particles towards game objects (a negative mass pushes) within the
// outer radius, the pull growing as 1 / distance squared down to the inner
// radius. The objects are held weakly: one destroyed first reads as null and
// leaves the list the next time the list is walked.
#pragma once

#include "Rendering/Particles/Affectors/IAffector.h"
#include "Utils/Memory/CSafePtr.h"

#include <list>

class CPhysical;

namespace part {
namespace affector {

class CPointMass : public IAffector
{
public:
    void Modify(CParticle& particle, float step) override;
    std::string AffectorName() const override { return "PointMass"; }

    void AddPhysical(const CPhysical* physical);
    // Live entries; destroyed objects still listed are not counted.
    size_t CountPhysicals() const;

    float mMass = -666.0f;
    float mInnerRadiusSquared = -666.0f;
    float mOuterRadiusSquared = -666.0f;
    float mLastOffsetX = 0.0f;
    float mLastOffsetY = 0.0f;

private:
    std::list<Memory::CSafePtr<CPhysical>> mPhysicals;
};

}  // namespace affector
}  // namespace part
