// The aspects of a character as bit flags, and the words that name them in data
// files, console commands and expressions. 0 is the empty aspect.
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

// The aspect named by the word, noAspect otherwise; a word that is not empty
// and names no aspect is reported on standard error.
EAspect parseAspect(const std::wstring& word);
