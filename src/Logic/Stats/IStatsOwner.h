// What a stat block needs of the object it belongs to: the kill at negative
// health and the aspects that reach the object's shape, looks and motion.
// Game objects with stats implement it; the stat block does not own it.
#pragma once

#include "Logic/Stats/EAspect.h"

#include <SFML/System/Vector2.hpp>

class CStats;

class IStatsOwner
{
public:
    virtual ~IStatsOwner() {}

    // Called on every store of a negative health, also after an earlier kill.
    virtual void Kill() = 0;
    // The scale aspect: the sprite and the shadow, each when present.
    virtual void ScaleSprites(float scale) = 0;
    // The radius aspect: the collision circle, map units.
    virtual void SetBoundingCircle(float radius) = 0;
    // Map units per second.
    virtual sf::Vector2f GetOwnerVelocity() const = 0;
    virtual void SetOwnerVelocity(const sf::Vector2f& velocity) = 0;
    // Recomputes a current aspect from its new base value and the effects
    // applied to the owner. With no effects applied, the current value is the base.
    virtual void RecalculateModifier(CStats& stats, EAspect aspect);
};
