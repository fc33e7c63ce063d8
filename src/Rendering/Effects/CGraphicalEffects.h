// The graphical-effect presets. So far the least form: presets are prepared
// as bare parameter sets and showing one runs nothing yet (no running effect
// is returned); the presets come with the visual effects.
#pragma once

#include "Utils/CSingleton.h"

#include <SFML/System/Vector2.hpp>
#include <string>

class CPhysical;

// The parameters of one preset, which the caller adjusts before showing it.
struct SEffectParamSet
{
    std::string mPreset;
    float mDuration = 0.0f;
    // The two ends' offsets of a linked picture.
    float mLineParams[2] = {0.0f, 0.0f};
    float mSize = 0.0f;
};

struct SDisplayableEffect;

class CGraphicalEffects : public CSingleton<CGraphicalEffects>
{
public:
    // Detaches every running effect from the object; none run yet.
    void NoticePhysicalDestroyed(CPhysical*) {}

    SEffectParamSet Prepare(const std::string& preset)
    {
        SEffectParamSet params;
        params.mPreset = preset;
        return params;
    }
    // On a physical, optionally linked to a second one; null: nothing runs.
    SDisplayableEffect* ShowEffect(SEffectParamSet&, CPhysical*, CPhysical*) { return nullptr; }
    // At a map position, optionally linked to a physical.
    SDisplayableEffect* ShowEffect(SEffectParamSet&, const sf::Vector2f&, CPhysical*, CPhysical*) { return nullptr; }
    void RemoveEffect(SDisplayableEffect*) {}
};
