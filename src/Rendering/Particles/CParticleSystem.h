// A particle system: a fixed array of particles, the emitter that revives
// them (owned) and the affector that changes them (shared; owned only when
// the owns flag says so). Made by the particle manager, which owns it.
#pragma once

#include "Rendering/Particles/CParticle.h"
#include "Rendering/Particles/IParticleSystem.h"
#include "Rendering/Particles/SParticleSystemTemplate.h"

#include <memory>
#include <vector>

namespace part {

class CParticleSystem : public IParticleSystem
{
public:
    explicit CParticleSystem(const SParticleSystemTemplate& parameters);
    ~CParticleSystem() override;

    void Draw() override;
    void Update(float step) override;
    State::SystemState GetState() override { return mState; }
    void SetState(State::SystemState state) override { mState = state; }
    unsigned TotalParticles() override { return static_cast<unsigned>(mParticles.size()); }
    unsigned AliveParticles() override { return mActive; }
    void SetAffector(affector::IAffector* affector) override { SetAffector(affector, false); }
    void SetEmiter(emiter::IEmiter* emiter) override;
    emiter::IEmiter* GetEmiter() override { return mEmiter.get(); }
    Rect<float> GetBoundingBox() override { return Rect<float>(); }
    void SetDuration(float duration) override { mDuration = duration; }
    float GetDuration() override { return mDuration; }
    float GetSystemAge() override { return mAge; }
    void ResetSystemAge() override { mAge = 0.0f; }
    void AssignPhysical(const CPhysical* physical) override;
    EffectHandle GetEffectHandle() override { return mParam.mHandle; }

    virtual void SetAffector(affector::IAffector* affector, bool owns);

    void Recreate(unsigned count);
    void Clean();

    const SParticleSystemTemplate& GetParameters() const { return mParam; }
    const std::vector<CParticle>& GetParticles() const { return mParticles; }
    std::vector<CParticle>& GetParticles() { return mParticles; }

private:
    void Release();
    void Emit(float step);
    // True when every particle was already dead before this step.
    bool StepParticles(float step);

    SParticleSystemTemplate mParam;
    std::unique_ptr<emiter::IEmiter> mEmiter;
    std::vector<CParticle> mParticles;
    bool mHasArray;
    bool mOwnsAffector;
    State::SystemState mState;
    unsigned mActive;
    float mDuration;
    float mAge;
};

}  // namespace part
