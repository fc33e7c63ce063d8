// The emitter of every particle system: a copy of its template, placed at a
// map position or following a game object. The followed object is held
// weakly, so an object destroyed first leaves the emitter unplaced.
#pragma once

#include "Rendering/Particles/Emitters/IEmiter.h"
#include "Rendering/Particles/Emitters/SEmiterTemplate.h"
#include "Utils/Memory/CSafePtr.h"

#include <SFML/System/Vector2.hpp>
#include <cstdint>

class CPhysical;

namespace part {
namespace emiter {

class CEmiter : public IEmiter
{
public:
    enum EPlacement
    {
        UNPLACED = -1,
        AT_POSITION = 0,
        FOLLOWING = 1
    };

    CEmiter(const SEmiterTemplate& parameters, const sf::Vector2f& position);
    CEmiter(const SEmiterTemplate& parameters, CPhysical* physical);
    explicit CEmiter(const SEmiterTemplate& parameters);

    unsigned Emit(CParticle* particles, unsigned active, unsigned count, float step) override;
    // A speed of 0 or less would never pay for a slot: it is ignored.
    void SetSpeed(float speed) override;
    float GetSpeed() override { return mTemplate.speed; }
    bool IsPlaced() const override;

    // Map units.
    void PlaceAt(const sf::Vector2f& position);
    void Follow(CPhysical* physical);
    void Unplace();
    bool Follows(const CPhysical* physical) const;

    const SEmiterTemplate& GetTemplate() const { return mTemplate; }
    const sf::Vector2f& GetPosition() const { return mPosition; }
    int32_t GetPlacement() const { return mPlacement; }
    float GetAccumulator() const { return mAccumulator; }

private:
    unsigned GrowSlots(unsigned active, unsigned count, float step);
    void Revive(CParticle& particle, float radius);

    SEmiterTemplate mTemplate;
    sf::Vector2f mPosition;
    Memory::CSafePtr<CPhysical> mPhysical;
    int32_t mPlacement;
    float mAccumulator;
};

}  // namespace emiter
}  // namespace part
