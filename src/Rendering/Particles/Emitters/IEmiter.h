// What a particle system asks of its emitter: how many leading slots are in
// use, reviving the dead particles among them.
#pragma once

namespace part {

struct CParticle;

namespace emiter {

class IEmiter
{
public:
    // Answers the new number of active slots (never above count).
    virtual unsigned Emit(CParticle* particles, unsigned active, unsigned count, float step) = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual float GetSpeed() = 0;
    virtual ~IEmiter() {}
    // False once the emitter can emit no more: its system then stops emitting
    // and ends when its particles have faded.
    virtual bool IsPlaced() const { return true; }
};

}  // namespace emiter
}  // namespace part
