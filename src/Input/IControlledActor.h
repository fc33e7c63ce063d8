// What the player controller and the input handler need of the player's actor:
// its state and position, its current speed aspects, its velocity and
// rotation, its inventory and its ability performer. The player actor
// implements it and owns its controller.
#pragma once

#include <SFML/System/Vector2.hpp>

class CAbility;

class IControlledActor
{
public:
    static const int STATE_NORMAL = 1;  // the state in which the controller acts

    virtual ~IControlledActor() {}

    virtual int GetActorState() const = 0;
    // Map units.
    virtual sf::Vector2f GetPosition() const = 0;
    // Map units per second.
    virtual void SetVelocity(const sf::Vector2f& velocity) = 0;
    // The current "speed" (map units per second) and "turnspeed" (degrees per second) aspects.
    virtual float GetSpeed() const = 0;
    virtual float GetTurnSpeed() const = 0;
    // Whole degrees.
    virtual void SetRotation(int degrees) = 0;

    // The inventory slot carried by the item in a slot (0 to 3) or by the
    // current item; -1 when there is no item.
    virtual int GetItemInvPos(unsigned long slot) const = 0;
    virtual int GetCurrentItemInvPos() const = 0;
    virtual void SwitchCurrentItem(bool backwards) = 0;

    // The ability performer: the index of the ability whose inventory position
    // is given, -1 none; its definition and whether it is a focus ability.
    virtual int FindAbilityIndexByInvPos(unsigned long invPos) = 0;
    virtual CAbility* GetAbility(int index) = 0;
    virtual bool IsFocusAbility(int index) = 0;
    virtual void ClearReadyingAnimation() = 0;
    // Performs the ability with start time 0; the performer's result code.
    virtual int PerformAbility(int index) = 0;
    virtual void BreakFocus() = 0;
};
