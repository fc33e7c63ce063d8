/*
 * Changes a particle's velocity by the pull of each listed object within the outer radius. Modify
 * walks the weak links, drops the dead ones and adds up the pulls of the rest. The position is
 * left alone, so the pull shows only once the velocity is applied.
 */
#include "Rendering/Particles/Affectors/CPointMass.h"

#include "Logic/CPhysical.h"
#include "Rendering/MapUnits.h"
#include "Rendering/Particles/CParticle.h"

#include <algorithm>
#include <cmath>

namespace part {
namespace affector {

void CPointMass::AddPhysical(const CPhysical* physical)
{
    // The list never changes the objects; the weak link needs a mutable target.
    mPhysicals.emplace_back(const_cast<CPhysical*>(physical));
}

size_t CPointMass::CountPhysicals() const
{
    return static_cast<size_t>(std::count_if(mPhysicals.begin(), mPhysicals.end(),
                                              [](const Memory::CSafePtr<CPhysical>& p) { return static_cast<CPhysical*>(p) != nullptr; }));
}

void CPointMass::Modify(CParticle& particle, float step)
{
    for (auto it = mPhysicals.begin(); it != mPhysicals.end();) {
        const CPhysical* physical = *it;
        if (!physical) {
            it = mPhysicals.erase(it);
            continue;
        }
        ++it;
        const sf::Vector2f& position = physical->GetPosition();
        // Particles are in pixels and objects in map units: x 128 becomes 2 before the
        // subtraction.
        mLastOffsetX = position.x - particle.x / kPixelsPerUnit;
        mLastOffsetY = position.y - particle.y / kPixelsPerUnit;
        const float q = mLastOffsetX * mLastOffsetX + mLastOffsetY * mLastOffsetY;
        if (q > mOuterRadiusSquared)
            continue;
        const float length = std::sqrt(q);
        const float nx = q == 0.0f ? 0.0f : mLastOffsetX / length;
        const float ny = q == 0.0f ? 0.0f : mLastOffsetY / length;
        // The inner radius caps the pull near the object: mass 2, step 0.5 and q 4 give 0.25,
        // while q 0.1 with an inner square of 1 gives 1.
        const float pull = mMass * step / std::max(q, mInnerRadiusSquared);
        particle.vx += nx * pull;
        particle.vy += ny * pull;
    }
}

}  // namespace affector
}  // namespace part
