/*
 * Starts particle systems from loaded templates, steps and draws the live ones, and drops each
 * once it is dead. A start looks its template up by handle and appends a system to the list, which
 * Update and Draw then walk. Systems hold plain pointers to affectors owned by a table here, so
 * they must be destroyed before that table is emptied.
 */
#include "Rendering/Particles/CParticleManager.h"

#include "Rendering/CDrawableManager.h"
#include "Rendering/Particles/Affectors/IAffector.h"
#include "Rendering/Particles/CParticleFileReader.h"
#include "Rendering/Particles/CParticleSystem.h"
#include "Rendering/Particles/CSpriteRenderer.h"
#include "Rendering/Particles/Emitters/CEmiter.h"
#include "Rendering/Particles/Emitters/SEmiterTemplate.h"
#include "Rendering/Particles/ParticleRandom.h"
#include "Rendering/Particles/SParticleSystemTemplate.h"
#include "Utils/CXml.h"

#include <cstdio>

namespace part {

CParticleManager::CParticleManager()
{
    mListening.ListenToFrames(this);
    CDrawableManager::GetSingleton()->RegisterDrawable(this, PARTICLE_LAYER);
}

CParticleManager::~CParticleManager()
{
    // The systems share the affectors: they go first.
    mSystems.clear();
}

bool CParticleManager::LoadConfiguration(const std::string& path)
{
    // The count is taken at this moment, so the renderer's images must be loaded first, or good
    // texture ranges are checked against too short a table.
    const size_t rectangles = renderer::CSpriteRenderer::GetSingleton()->GetRectangleCount();
    CXml xml(path, "root");
    return CParticleFileReader(xml, rectangles).Read(mEmiterTemplates, mAffectors, mSystemTemplates);
}

bool CParticleManager::QuickAddParticleSystem(EffectHandle handle, float duration)
{
    SystemTemplateTable::const_iterator found = mSystemTemplates.find(handle);
    if (found == mSystemTemplates.end()) {
        fprintf(stderr, "ERROR: CParticleManager - invalid particle system template handle\n");
        return false;
    }
    const SParticleSystemTemplate& parameters = *found->second;
    std::unique_ptr<CParticleSystem> system(new CParticleSystem(parameters));
    // With a range of 2 to 5, a draw of 0.5 gives 2 + 3 * 0.5 = 3.5. The number is drawn even when
    // the argument replaces it below.
    system->SetDuration(parameters.mDurationMin + (parameters.mDurationMax - parameters.mDurationMin) * UniformDraw());
    system->Recreate(parameters.mCount);
    system->SetEmiter(new emiter::CEmiter(*parameters.mEmiterTemplate));
    if (duration > 0.0f)
        system->SetDuration(duration);
    mSystems.push_back(std::move(system));
    return true;
}

void CParticleManager::Update(float step)
{
    // erase destroys the system and returns the next position, so the iterator is advanced only
    // for a system that is kept.
    for (auto it = mSystems.begin(); it != mSystems.end();) {
        (*it)->Update(step);
        if ((*it)->GetState() == State::DEAD)
            it = mSystems.erase(it);
        else
            ++it;
    }
}

void CParticleManager::Draw(sf::RenderWindow*)
{
    for (const std::unique_ptr<IParticleSystem>& system : mSystems)
        system->Draw();
    if (renderer::CSpriteRenderer::Exists())
        renderer::CSpriteRenderer::GetSingleton()->Flush();
}

void CParticleManager::RemoveFromPhysical(const CPhysical* physical, EffectHandle handle)
{
    for (const std::unique_ptr<IParticleSystem>& system : mSystems) {
        if (handle != 0 && system->GetEffectHandle() != handle)
            continue;
        // The cast gives null for another kind of emitter or for none, and such a system is left
        // alone. A match is not erased here: without a placed emitter it fades out and ends in
        // Update.
        emiter::CEmiter* emiter = dynamic_cast<emiter::CEmiter*>(system->GetEmiter());
        if (emiter && emiter->Follows(physical))
            emiter->Unplace();
    }
}

void CParticleManager::ClearParticles()
{
    mSystems.clear();
}

void CParticleManager::Cleanup()
{
    // Users go before what they use: systems first, then the templates, then the affectors and
    // emitter templates.
    mSystems.clear();
    mSystemTemplates.clear();
    mAffectors.clear();
    mEmiterTemplates.clear();
}

affector::IAffector* CParticleManager::FindAffector(EffectHandle handle) const
{
    AffectorTable::const_iterator found = mAffectors.find(handle);
    return found == mAffectors.end() ? nullptr : found->second.get();
}

}  // namespace part
