// What an execution context needs of its caster: the pending rise of the next
// ability's level, which the next context made for an ability uses up.
// Actors implement it; a caster without it has no bonus.
#pragma once

class IAbilityLevelBonusHolder
{
public:
    virtual ~IAbilityLevelBonusHolder() = default;
    virtual int GetNextAbilityLevelBonus() const = 0;
    virtual void SetNextAbilityLevelBonus(int bonus) = 0;
};
