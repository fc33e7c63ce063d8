#include "Rendering/Effects/CGraphicalEffects.h"

#include "Rendering/Particles/CParticleManager.h"
#include "Rendering/Particles/CParticleSystem.h"
#include "Rendering/Particles/CSpriteRenderer.h"
#include "Rendering/Particles/Emitters/CEmiter.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"

#include <cstdio>

bool CGraphicalEffects::Initialize(const std::string& file)
{
    CXml xml(file, "root");
    if (xml.GetString(xml.GetRootNode(), "type") != "effects-system")
        return false;
    // A missing element reads as the root, whose "config" is normally absent:
    // an empty file name, which the loaders refuse.
    auto config = [&xml](const char* element) {
        rapidxml::xml_node<char>* node = xml.GetChild(nullptr, element);
        return xml.GetString(node ? node : xml.GetRootNode(), "config");
    };
    if (!part::renderer::CSpriteRenderer::GetSingleton()->LoadConfiguration(config("prenderer")))
        return false;
    return part::CParticleManager::GetSingleton()->LoadConfiguration(config("particles"));
}

SEffectParamSet CGraphicalEffects::Prepare(const std::string& preset)
{
    SEffectParamSet params;
    params.mPreset = preset;
    if (part::CParticleManager::Exists() &&
        part::CParticleManager::GetSingleton()->HasSystemTemplate(StringUtils::GetStringHash(preset))) {
        params.mParticleSystem = preset;
        params.mDuration = 0.01f;
    }
    return params;
}

SDisplayableEffect* CGraphicalEffects::ShowEffect(SEffectParamSet& params, CPhysical* from, CPhysical* to)
{
    return ShowEffect(params, sf::Vector2f(0.0f, 0.0f), from, to);
}

SDisplayableEffect* CGraphicalEffects::ShowEffect(SEffectParamSet& params, const sf::Vector2f& position,
                                                  CPhysical* from, CPhysical*)
{
    if (params.mParticleSystem.empty())
        return nullptr;
    part::CParticleManager* particles = part::CParticleManager::GetSingleton();
    // A missing template adds no system: the newest one is someone else's.
    if (!particles->QuickAddParticleSystem(StringUtils::GetStringHash(params.mParticleSystem), params.mDuration))
        return nullptr;
    part::emiter::CEmiter* emiter = dynamic_cast<part::emiter::CEmiter*>(particles->GetNewestSystem()->GetEmiter());
    if (!emiter)
        return nullptr;
    if (from)
        emiter->Follow(from);
    else
        emiter->PlaceAt(position);
    return nullptr;
}

SDisplayableEffect* CGraphicalEffects::ShowEffect(const std::string& preset, CPhysical* from, CPhysical* to)
{
    SEffectParamSet params = Prepare(preset);
    return ShowEffect(params, from, to);
}

SDisplayableEffect* CGraphicalEffects::ShowEffect(const std::string& preset, const sf::Vector2f& position)
{
    SEffectParamSet params = Prepare(preset);
    return ShowEffect(params, position, nullptr, nullptr);
}

void CGraphicalEffects::ClearEffects()
{
    fprintf(stderr, "CGraphicalEffects::Clearing effects\n");
    if (part::CParticleManager::Exists())
        part::CParticleManager::GetSingleton()->ClearParticles();
}
