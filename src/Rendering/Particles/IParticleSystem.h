// A running particle system as the manager sees it: stepped, drawn, and
// deleted once it reports the dead state.
#pragma once

#include "Rendering/Particles/EffectHandle.h"
#include "Rendering/Particles/SystemState.h"
#include "Utils/Rect.h"

class CPhysical;

namespace part {

namespace affector {
class IAffector;
}
namespace emiter {
class IEmiter;
}

class IParticleSystem
{
public:
    virtual ~IParticleSystem() {}
    virtual void Draw() = 0;
    virtual void Update(float step) = 0;
    virtual State::SystemState GetState() = 0;
    virtual void SetState(State::SystemState state) = 0;
    virtual unsigned TotalParticles() = 0;
    virtual unsigned AliveParticles() = 0;
    virtual void SetAffector(affector::IAffector* affector) = 0;
    // The system takes the emitter over.
    virtual void SetEmiter(emiter::IEmiter* emiter) = 0;
    virtual emiter::IEmiter* GetEmiter() = 0;
    virtual Rect<float> GetBoundingBox() = 0;
    virtual void SetDuration(float duration) = 0;
    virtual float GetDuration() = 0;
    virtual float GetSystemAge() = 0;
    virtual void ResetSystemAge() = 0;
    virtual void AssignPhysical(const CPhysical*) {}
    virtual EffectHandle GetEffectHandle() = 0;
};

}  // namespace part
