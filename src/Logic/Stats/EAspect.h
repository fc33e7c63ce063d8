// The aspects of a character as bit flags, the words that name them in data
// files, console commands and expressions, and the modifier sets of computed
// values (aspect bits plus the inv and log flags). 0 is the empty aspect.
#pragma once

#include <string>

enum EAspect
{
    noAspect = 0,
    aLevel = 1,
    aScale = 2,
    aRadius = 4,
    aMass = 8,
    aStrength = 16,
    aSpeed = 32,
    aTurnSpeed = 64,
    aMaxHP = 128,
    aMaxMana = 256,
    aManaRegen = 512,
    aIntelligence = 1024,
    aPoisonous = 2048,
    aPhysResist = 4096,
    aFireResist = 8192,
    aIceResist = 16384,
    aLightningResist = 32768,
    aPoisonResist = 65536
};

// Flags that share a modifier set with the aspect bits: "inv" divides by the
// aspect factor, "log" raises the value to it.
const int modifierInverse = 1 << 19;
const int modifierPower = 1 << 20;

namespace Aspects {
// Slot 0 is the empty aspect; slot i names the aspect 1 << (i - 1).
const int aspectCount = 18;
extern const std::wstring aspectNames[aspectCount];
}  // namespace Aspects

// The aspect named by the word, noAspect otherwise; a word that is not empty
// and names no aspect is reported on standard error.
EAspect parseAspect(const std::wstring& word, const std::string& where = std::string());
// The word of a single aspect; "unknown-aspect" for anything else.
std::wstring aspectName(EAspect aspect);
// Every aspect word in bit order, joined by commas.
std::wstring availableAspects();
// The union of the aspects and flags named in a comma-separated list; blanks
// are not trimmed.
int parseModifiers(const std::wstring& text);
