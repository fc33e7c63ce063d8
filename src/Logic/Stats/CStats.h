// The stat block of one character: base aspects, current aspects (the base
// ones through the modifiers of applied effects), health and mana. Lives
// inside its owner, or owner-less inside a template as a minimum or maximum.
#pragma once

#include "Logic/Stats/CAspectBatch.h"

#include <string>

class CXml;
class IStatsOwner;

class CStats
{
public:
    // Both batches at their defaults, health and mana 100.
    explicit CStats(IStatsOwner* owner);

    // Capped at the current maxhp; below 0 it becomes 0 and kills the owner.
    // Exactly 0 does not kill.
    void SetHP(float hp);
    void DoDamage(float amount) { SetHP(mHP - amount); }
    // Takes the health only when more than the amount is left; never kills.
    bool TryDrainHealth(float amount);

    // Capped at the current maxmana; no lower bound.
    void SetMana(float mana);
    // Never below 0.
    void DrainMana(float amount);
    // Takes the mana only when more than the amount is left.
    bool TryDrainMana(float amount);
    void RestoreMana(float amount);

    // Stores a current aspect and passes it on to the owner where it shows.
    void SetCurrAspect(EAspect aspect, float value);
    // Stores a base aspect and has the owner recompute the current one.
    void SetBaseAspect(EAspect aspect, float value);
    // Every base aspect, health and mana between two blocks: f 0 is min, 1 is max.
    void LerpContent(const CStats* min, const CStats* max, float f);
    // One child element per aspect word, the value in the given attribute;
    // what is missing reads as 0. Health and mana start full.
    void Load(const CXml& xml, const std::string& attribute);

    const CAspectBatch& GetCurrAspects() const { return mCurrAspects; }
    const CAspectBatch& GetBaseAspects() const { return mBaseAspects; }
    float GetHP() const { return mHP; }
    float GetMana() const { return mMana; }
    IStatsOwner* GetOwner() const { return mOwner; }

private:
    void CapVelocity(float speed);

    IStatsOwner* mOwner;
    CAspectBatch mCurrAspects;
    CAspectBatch mBaseAspects;
    float mHP;
    float mMana;
};
