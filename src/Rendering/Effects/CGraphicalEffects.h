// The short visual effects of abilities, damage, loot and map objects: a
// sprite animated along a built-in keyframe animation, a tint of a game
// object, a particle burst, a laser beam or a lightning bolt. Prepare turns a
// preset name into a parameter set, ShowEffect starts it and answers a handle;
// the frame step ages, animates and ends the running effects. The effect list
// and the keyframe animations are module statics that live for the whole run;
// the singleton steps them once Initialize has made it a frame listener.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Rendering/Effects/SDisplayableEffect.h"
#include "Rendering/Effects/SDisplayableEffectFrame.h"
#include "Rendering/Effects/SEffectParamSet.h"
#include "Utils/CSingleton.h"

#include <SFML/System/Vector2.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CPhysical;

class CGraphicalEffects : public CSingleton<CGraphicalEffects>, public IFrameListener
{
public:
    // Ends the running effects: a later game must not step records of this one.
    ~CGraphicalEffects() override;

    // Joins the frame listeners, reads the effects-system file ("prenderer"
    // and "particles" configs) and stores the built-in keyframe animations.
    bool Initialize(const std::string& file);

    // Never fails: an unknown name gives the shockwave ring.
    SEffectParamSet Prepare(const std::string& name);

    // Starts the effect at the map position or on the source object; the
    // target is the far end of a line. An empty handle when nothing is kept
    // (particles), the effect was refused or the set names nothing drawable.
    // May change the set (frost wave, blood splat).
    SDisplayableEffectHandle ShowEffect(SEffectParamSet& params, const sf::Vector2f& position, CPhysical* from,
                                        CPhysical* to);
    SDisplayableEffectHandle ShowEffect(SEffectParamSet& params, CPhysical* from, CPhysical* to);
    SDisplayableEffectHandle ShowEffect(const std::string& name, CPhysical* from, CPhysical* to);
    SDisplayableEffectHandle ShowEffect(const std::string& name, const sf::Vector2f& position);

    // Ends the effect at the next frame step; a handle whose effect has ended
    // names nothing and changes nothing.
    void RemoveEffect(SDisplayableEffectHandle handle);
    // Stops every effect from following the object; those that end with it end.
    void NoticePhysicalDestroyed(CPhysical* physical);
    void ClearEffects();

    void FrameStarted(float dt) override;

    // The running effect of the handle, or null once it has ended.
    SDisplayableEffect* Find(SDisplayableEffectHandle handle) const;
    const std::vector<std::unique_ptr<SDisplayableEffect>>& GetEffects() const;

    // Empties the keyframe animations, and with them the names already
    // reported missing, as at the start of a run; Initialize stores the
    // built-in ones again.
    static void ForgetKeyframeAnimations();

private:
    using Animations = std::map<std::string, std::vector<SDisplayableEffectFrame>>;
    // The built-in keyframe animations by name.
    static Animations& KeyframeAnimations();
    static void StoreBuiltInAnimations();

    SDisplayableEffectHandle Keep(std::unique_ptr<SDisplayableEffect> effect);
    SDisplayableEffectHandle ShowSprite(SEffectParamSet& params, const sf::Vector2f& position, CPhysical* from);
    void ShowParticles(const SEffectParamSet& params, const sf::Vector2f& position, CPhysical* from);
    SDisplayableEffectHandle ShowLine(const SEffectParamSet& params, const sf::Vector2f& position, CPhysical* from,
                                      CPhysical* to);
    void StepSprite(SDisplayableEffect& effect);
    void StepKeyframes(SDisplayableEffect& effect);
    CListenerRegistration mListening;
};

// t is the elapsed fraction of the effect; an empty list or t past the last
// segment warns and gives the neutral frame.
SDisplayableEffectFrame CalculateInterpolatedFrame(const std::vector<SDisplayableEffectFrame>& frames, float t);
// The object's sprite colour: its own colour times the mean of its tints.
void RecalculateColorForPhysical(CPhysical* physical);
void DeleteDisplayableEffect(std::unique_ptr<SDisplayableEffect> effect);
