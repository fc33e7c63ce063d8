/*
 * Translates damage types to and from their words and to the aspect that resists them. The enum
 * value is also the index into the word table, so the two must keep the same order. Callers such
 * as CRPGCalc take noAspect to mean that damage is not reduced.
 */
#include "Logic/Stats/DamageTypes.h"

#include <cstdio>

namespace DamageTypes {

const std::wstring damageTypeNames[damageTypeCount] = {L"physical",  L"fire",   L"ice",
                                                       L"lightning", L"poison", L"vorpal"};

std::wstring DamageTypeName(EDamageType type)
{
    return damageTypeNames[type];
}

EDamageType ParseDamageType(const std::wstring& word)
{
    for (int i = 0; i < damageTypeCount; ++i) {
        if (word == damageTypeNames[i])
            return static_cast<EDamageType>(i);
    }
    // An empty word counts as no type given and becomes physical without a message.
    if (!word.empty())
        fprintf(stderr, "Failed to parse damageType: %ls. Returning dtPhysical\n", word.c_str());
    return dtPhysical;
}

EAspect ResistanceAspect(EDamageType type)
{
    switch (type) {
    case dtPhysical:
        return aPhysResist;
    case dtFire:
        return aFireResist;
    case dtIce:
        return aIceResist;
    case dtLightning:
        return aLightningResist;
    case dtPoison:
        return aPoisonResist;
    case dtVorpal:
        return noAspect;
    }
    // Reached only by a value outside the enumerators, such as a number cast to the type.
    fprintf(stderr, "[ERROR]unknown or unimplemented damage type: %d; returning noAspect as resistance aspect\n",
            static_cast<int>(type));
    return noAspect;
}

std::wstring AvailableDamageTypes()
{
    std::wstring names;
    for (int i = 0; i < damageTypeCount; ++i) {
        if (i > 0)
            names += L",";
        names += damageTypeNames[i];
    }
    return names;
}

}  // namespace DamageTypes
