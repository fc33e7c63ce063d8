// The manager's three tables, keyed by name hash, as the particles file
// reader fills them. Each owns what it holds.
#pragma once

#include "Rendering/Particles/EffectHandle.h"

#include <map>
#include <memory>

namespace part {

struct SParticleSystemTemplate;
namespace affector {
class IAffector;
}
namespace emiter {
struct SEmiterTemplate;
}

typedef std::map<EffectHandle, std::unique_ptr<affector::IAffector>> AffectorTable;
typedef std::map<EffectHandle, std::unique_ptr<SParticleSystemTemplate>> SystemTemplateTable;
typedef std::map<EffectHandle, std::unique_ptr<emiter::SEmiterTemplate>> EmiterTemplateTable;

}  // namespace part
