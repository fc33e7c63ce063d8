/*
 * Keeps the named effects and runs the enabled ones whenever the drawing list calls Draw.
 * FrameStarted only collects time in mPendingStep, which the next Draw takes and hands to each
 * effect it applies. SetType has to follow registration, as it alone calls Init here.
 */
#include "Rendering/PostProcessing/CPostProcessing.h"

#include "CGame.h"
#include "Rendering/CDrawableManager.h"

#include <SFML/Graphics/Shader.hpp>
#include <cstdio>

namespace pfx {

CPostProcessing::CPostProcessing() : mMode(PFX_TYPE::NONE), mPendingStep(0.0f)
{
    fprintf(stderr, "CPostProcessing::CPostProcessing()\n");
    mListening.ListenToFrames(this);
    CDrawableManager::GetSingleton()->RegisterDrawable(this, POSTFX_LAYER);
}

CPostProcessing::~CPostProcessing()
{
}

void CPostProcessing::RegisterEffect(const std::string& name, std::unique_ptr<CPostFX> effect)
{
    // Replacing an effect destroys the earlier one, so a pointer got from GetEffect for that name
    // dangles afterwards.
    mEffects[name] = std::move(effect);
}

CPostFX* CPostProcessing::GetEffect(const std::string& name) const
{
    auto found = mEffects.find(name);
    return found == mEffects.end() ? nullptr : found->second.get();
}

bool CPostProcessing::SetType(PFX_TYPE::Type mode)
{
    mMode = mode;
    if (mode == PFX_TYPE::SHADERS && !sf::Shader::isAvailable())
        return false;
    for (auto& named : mEffects)
        named.second->Init(mode);
    return true;
}

void CPostProcessing::FrameStarted(float step)
{
    mPendingStep += step;
}

// Frozen (focus lost, a cutscene, a dialog, the game-over screen) still
// shows the effects; every kind of pause hides them.
bool CPostProcessing::RunsIn(EPauseVariant variant) { return variant == EPV_FROZEN; }

bool CPostProcessing::FramesDuringPause(EPauseVariant variant) { return RunsIn(variant); }

bool CPostProcessing::Applies() const
{
    if (mMode == PFX_TYPE::NONE)
        return false;
    // Without a game there is no pause to ask about, so the mode alone decides.
    if (!CGame::Exists())
        return true;
    std::optional<EPauseVariant> variant = CGame::GetSingleton()->ChoosePauseVariant();
    return !variant || RunsIn(*variant);
}

void CPostProcessing::Draw(sf::RenderWindow*)
{
    const float step = mPendingStep;
    // Emptied before the check, so time collected while the effects are hidden is dropped and does
    // not make them jump on return.
    mPendingStep = 0.0f;
    if (!Applies())
        return;
    for (auto& named : mEffects) {
        if (named.second->mEnabled)
            named.second->Apply(mMode, step);
    }
}

}  // namespace pfx
