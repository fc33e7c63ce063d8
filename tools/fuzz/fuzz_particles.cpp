// Reads arbitrary bytes as a particles file against the eight rectangles of
// the shipped renderer, then runs every system it accepted for a few steps:
// emission must stay within the slot count, never stall, and never give a
// live particle a texture index outside the rectangles.
#include "Rendering/Particles/Affectors/IAffector.h"
#include "Rendering/Particles/CParticle.h"
#include "Rendering/Particles/CParticleFileReader.h"
#include "Rendering/Particles/Emitters/CEmiter.h"
#include "Rendering/Particles/SParticleSystemTemplate.h"
#include "Utils/CXml.h"
#include "WorldFuzz.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const size_t kRectangles = 8;
const unsigned kMaxSlots = 256;
const float kSteps[] = {0.025f, 0.025f, 1.0f, 0.0f, 0.1f};

void RunSystem(const part::SParticleSystemTemplate& system)
{
    const unsigned count = std::min<unsigned>(system.mCount, kMaxSlots);
    std::vector<part::CParticle> particles(count);
    part::emiter::CEmiter emiter(*system.mEmiterTemplate, sf::Vector2f(2.0f, 3.0f));
    unsigned active = 0;
    for (float step : kSteps) {
        active = emiter.Emit(particles.data(), active, count, step);
        if (active > count)
            __builtin_trap();
        for (part::CParticle& particle : particles) {
            if (particle.life <= 0.0f)
                continue;
            if (particle.texture < 0 || static_cast<size_t>(particle.texture) >= kRectangles)
                __builtin_trap();
            system.mAffector->Modify(particle, step);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WorldFuzz::Start();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CXml xml(text);
    part::EmiterTemplateTable emiters;
    part::AffectorTable affectors;
    part::SystemTemplateTable systems;
    if (!part::CParticleFileReader(xml, kRectangles).Read(emiters, affectors, systems))
        return 0;
    for (const auto& entry : systems)
        RunSystem(*entry.second);
    return 0;
}
