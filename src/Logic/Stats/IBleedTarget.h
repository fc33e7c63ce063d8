// What the bleeder needs of the object it shows damage on: where it stands
// and, for actors, its "damaged" sounds. Game objects with a bleeder implement it.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <cstddef>

class CPhysical;

class IBleedTarget
{
public:
    virtual ~IBleedTarget() {}

    // Map units.
    virtual sf::Vector2f GetBleedPosition() const = 0;
    // The object the hit's effects follow; none shows them at the position.
    virtual CPhysical* GetBleedPhysical() { return nullptr; }
    // Objects that are not actors have no "damaged" sounds.
    virtual size_t GetDamagedSoundCount() const { return 0; }
    // Plays that entry of the "damaged" list at the object's position.
    virtual void PlayDamagedSound(size_t) {}
};
