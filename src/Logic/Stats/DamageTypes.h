// The kinds of damage, their words in data files and the aspect that resists
// each. Vorpal damage has no resistance.
#pragma once

#include "Logic/Stats/EAspect.h"

#include <string>

namespace DamageTypes {

enum EDamageType
{
    dtPhysical = 0,
    dtFire = 1,
    dtIce = 2,
    dtLightning = 3,
    dtPoison = 4,
    dtVorpal = 5
};

const int damageTypeCount = 6;
extern const std::wstring damageTypeNames[damageTypeCount];

// Defined for the six types only.
std::wstring DamageTypeName(EDamageType type);
// Physical for a word that names no type; a word that is not empty is reported.
EDamageType ParseDamageType(const std::wstring& word);
// noAspect for vorpal; any other value outside the six is reported.
EAspect ResistanceAspect(EDamageType type);
// The six words in order, joined by commas.
std::wstring AvailableDamageTypes();

}  // namespace DamageTypes
