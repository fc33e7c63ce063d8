// The rules of combat and growth read from "data/rpg.xml": damage after
// resistance, values scaled by level and aspects, and the experience table.
// A singleton made on first use; the game reads its file once.
#pragma once

#include "Logic/Stats/DamageTypes.h"
#include "Utils/CSingleton.h"

#include <string>
#include <vector>

class CAspectBatch;

class CRPGCalc : public CSingleton<CRPGCalc>
{
public:
    struct SLevelDescr
    {
        int mReqXp;  // total experience at which the level is reached
        int mAttrPoints;
        int mSkillPoints;
    };

    CRPGCalc();

    // Replaces the rules with those of the file. The constructor reads
    // "data/rpg.xml" through it; nothing in the game reads a file again.
    void Load(const std::string& path);

    // Level n counts from 1; level 0 and levels past the table answer a
    // requirement of 2^30 that no one reaches.
    const SLevelDescr* GetLevelDescr(unsigned n) const;
    // Every N points of resistance halve the damage; vorpal damage passes whole.
    float CalculateDamageAfterResistance(float damage, DamageTypes::EDamageType type,
                                         const CAspectBatch& target) const;
    // The value scaled by the level and aspect factor of the flags' aspects;
    // divided by it with the inv flag, raised to it with the log flag.
    float CalculateModifiedValue(float value, const CAspectBatch& aspects, int flags) const;

    float GetNormalisation() const { return mNormalisation; }
    float GetLevelReference() const { return mLevelReference; }

private:
    float mLevelReference;
    float mNormalisation;
    std::vector<SLevelDescr> mLevels;
    SLevelDescr mMissingLevel;
};
