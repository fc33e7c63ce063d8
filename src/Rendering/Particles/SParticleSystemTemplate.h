// One particle-system definition of the particles file. The affector and the
// emitter template it points to are owned by the manager's tables.
#pragma once

#include "Rendering/Particles/BlendMode.h"
#include "Rendering/Particles/EffectHandle.h"

#include <cstdint>

namespace part {

namespace affector {
class IAffector;
}
namespace emiter {
struct SEmiterTemplate;
}

struct SParticleSystemTemplate
{
    affector::IAffector* mAffector = nullptr;
    uint32_t mCount = 0;
    emiter::SEmiterTemplate* mEmiterTemplate = nullptr;
    // A new system's emission time is drawn between these (seconds).
    float mDurationMin = 10.0f;
    float mDurationMax = 15.0f;
    EBlendMode mBlendMode = BLEND_ALPHA;
    EffectHandle mHandle = 0;
};

}  // namespace part
