// The graphical-effect presets. So far the particle bursts only: "Initialize"
// reads the effects-system file into the particle renderer and manager, a
// preset named like a particle-system template starts that system, and every
// other preset is prepared as a bare parameter set that shows nothing yet (no
// running effect is returned); sprites, tints and lines come with the rest of
// the visual effects.
#pragma once

#include "Utils/CSingleton.h"

#include <SFML/System/Vector2.hpp>
#include <string>

class CPhysical;

// The parameters of one preset, which the caller adjusts before showing it.
struct SEffectParamSet
{
    std::string mPreset;
    // The particle-system template a burst starts, or empty.
    std::string mParticleSystem;
    float mDuration = 0.0f;
    // The two ends' offsets of a linked picture.
    float mLineParams[2] = {0.0f, 0.0f};
    float mSize = 0.0f;
};

struct SDisplayableEffect;

class CGraphicalEffects : public CSingleton<CGraphicalEffects>
{
public:
    // Reads the effects-system file: its "prenderer" and "particles" configs.
    bool Initialize(const std::string& file);

    // Detaches every running effect from the object; the particle manager
    // lets its own emitters go when the object is destroyed.
    void NoticePhysicalDestroyed(CPhysical*) {}

    SEffectParamSet Prepare(const std::string& preset);
    // On a physical, optionally linked to a second one; null: nothing to keep.
    SDisplayableEffect* ShowEffect(SEffectParamSet& params, CPhysical* from, CPhysical* to);
    // At a map position, optionally linked to a physical.
    SDisplayableEffect* ShowEffect(SEffectParamSet& params, const sf::Vector2f& position, CPhysical* from,
                                   CPhysical* to);
    SDisplayableEffect* ShowEffect(const std::string& preset, CPhysical* from, CPhysical* to);
    SDisplayableEffect* ShowEffect(const std::string& preset, const sf::Vector2f& position);
    void RemoveEffect(SDisplayableEffect*) {}
    void ClearEffects();
};
