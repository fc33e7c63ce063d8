// The particle systems of the game: the templates of the particles file, the
// live systems (stepped each logic step, drawn in layer 40) and their start by
// template handle. Owns the systems, the templates, the emitter templates and
// the affectors. Systems follow game objects through their emitters, which
// hold the objects weakly; a dying object also lets them go through
// RemoveFromPhysical.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Rendering/IDrawable.h"
#include "Rendering/Particles/EffectHandle.h"
#include "Rendering/Particles/ParticleTables.h"
#include "Utils/CSingleton.h"

#include <list>
#include <memory>
#include <string>

class CPhysical;

namespace part {

class IParticleSystem;

class CParticleManager : public CSingleton<CParticleManager>, public IFrameListener, public IDrawable
{
public:
    static const int PARTICLE_LAYER = 40;

    CParticleManager();
    ~CParticleManager() override;

    bool LoadConfiguration(const std::string& path);

    // The new system is the last of GetSystems(); its emitter is unplaced until
    // the caller places it. A duration above 0 replaces the drawn one.
    bool QuickAddParticleSystem(EffectHandle handle, float duration);

    void FrameStarted(float step) override { Update(step); }
    void Update(float step);
    void Draw(sf::RenderWindow* window) override;

    // Handle 0: every system; else only those started from that template.
    void RemoveFromPhysical(const CPhysical* physical, EffectHandle handle);
    void ClearParticles();
    void Cleanup() override;

    bool HasSystemTemplate(EffectHandle handle) const { return mSystemTemplates.count(handle) != 0; }
    // Null when no affector has that name hash; never adds an entry.
    affector::IAffector* FindAffector(EffectHandle handle) const;
    const std::list<std::unique_ptr<IParticleSystem>>& GetSystems() const { return mSystems; }
    IParticleSystem* GetNewestSystem() const { return mSystems.empty() ? nullptr : mSystems.back().get(); }

private:
    AffectorTable mAffectors;
    SystemTemplateTable mSystemTemplates;
    std::list<std::unique_ptr<IParticleSystem>> mSystems;
    EmiterTemplateTable mEmiterTemplates;
    CListenerRegistration mListening;
};

}  // namespace part
