/*
 * Starts, ages and ends the running effects, which sit in one module-wide list. The ShowEffect
 * overloads funnel into one that picks a sprite, particles, a tint or a line from the filled
 * fields and the name of the set, and Keep gives each stored record the serial that its handle is
 * looked up by. FrameStarted moves sprites, plays keyframes and erases what has run out;
 * RemoveEffect and NoticePhysicalDestroyed just mark records as run out and leave the erasing to
 * it. Records hold raw pointers to game objects, so an object must be reported through
 * NoticePhysicalDestroyed before it is freed.
 */
#include "Rendering/Effects/CGraphicalEffects.h"

#include "Logic/CPhysical.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/Animations/SAnimationState.h"
#include "Rendering/Effects/LinearEffects/CLightning.h"
#include "Rendering/Effects/LinearEffects/CStraightLightning.h"
#include "Rendering/MapUnits.h"
#include "Rendering/Particles/CParticleManager.h"
#include "Rendering/Particles/IParticleSystem.h"
#include "Rendering/Particles/Emitters/CEmiter.h"
#include "Utils/Assert.h"
#include "Utils/Directions.h"
#include "Utils/StringUtils.h"

#include <cmath>
#include <cstdio>

namespace {

using EffectList = std::vector<std::unique_ptr<SDisplayableEffect>>;

// Lives for the whole run and is never freed: records hold sprites of the
// drawing list, which must not be given back after it is gone.
EffectList& Effects()
{
    static EffectList* effects = new EffectList();
    return *effects;
}

// Counts up from 1 and is not reset when the list is emptied, so an old handle cannot match a
// newer effect; 0 is the serial of a record that Keep has not stored yet.
uint64_t gsNextSerial = 1;

const float kLaserLength = 10.0f;  // map units
const float kBeamWidth = 6.4f;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The elapsed fraction of an effect; one of no duration is over at once.
float Elapsed(const SDisplayableEffect& effect)
{
    const float duration = effect.mParams.mDuration;
    // With a duration of 2 and 0.5 left this gives 0.75.
    return duration > 0.0f ? (duration - effect.mTimeLeft) / duration : 1.0f;
}

// Layers a keyframe over the set: scales and alphas multiply, rotations add, and red, green and
// blue come from the set alone. A set scale of 6 with a frame scale of 0.5 draws the sprite at 3.
void ApplyFrame(CDisplayable* sprite, const SEffectParamSet& params, const SDisplayableEffectFrame& frame)
{
    sprite->SetScale(params.mScale * frame.mScale);
    sprite->SetColor(params.mColor[0], params.mColor[1], params.mColor[2], frame.mAlpha * params.mColor[3]);
    sprite->SetRotation(params.mRotation + frame.mRotation);
}

// A line effect's start in world pixels: the source's position moved by the
// set's offsets, sideways (to its left) and forwards.
sf::Vector2f LineStart(const SEffectParamSet& params, const CPhysical& from)
{
    const sf::Vector2f d = RotationToVector(static_cast<float>(from.GetRotation()));
    // A quarter turn of d: facing (0, -1), up on a screen whose y grows downwards, gives (-1, 0),
    // its left. The offsets are in map units, because the scaling to pixels comes after they are
    // added.
    const sf::Vector2f p(d.y, -d.x);
    return (from.GetPosition() + params.mOffsetX * p + params.mOffsetY * d) * kPixelsPerUnit;
}

void BoltColour(const std::string& name, float rgb[3])
{
    const float red[3] = {0.9f, 0.5f, 0.5f}, blue[3] = {0.5f, 0.5f, 1.0f}, green[3] = {0.76f, 0.92f, 0.26f},
                white[3] = {1.0f, 1.0f, 1.0f};
    // Whole names are compared here, while ShowLine lets in anything that begins with "lightning";
    // a name outside the three colours gives a white bolt.
    const float* chosen = name == "lightning-red" ? red
                          : name == "lightning-blue" ? blue
                          : name == "lightning-green" ? green
                                                      : white;
    for (int i = 0; i < 3; ++i)
        rgb[i] = chosen[i];
}

}  // namespace

// The time left starts at the full duration, so a set with a duration of 0 is ended by the next
// frame step.
SDisplayableEffect::SDisplayableEffect(const SEffectParamSet& params, CDisplayable* displayable,
                                       ILinearEffect* linearEffect)
    : mParams(params),
      mDisplayable(displayable),
      mLinearEffect(linearEffect),
      mTimeLeft(params.mDuration),
      mPerpetual(false),
      mSerial(0)
{
}

SDisplayableEffect::~SDisplayableEffect()
{
    // The record owns its sprite and gives it back here. At shutdown the manager may be gone
    // already, and asking for the singleton then would be wrong, hence the check first.
    if (mDisplayable && CDrawableManager::Exists())
        CDrawableManager::GetSingleton()->DestroyDrawable(mDisplayable);
}

// Weights are relative lengths: frame i blends into frame i + 1 over its weight's share of the
// total. For "shockwave", with weights 0.27 and 0, the first segment covers the whole life, so t =
// 0.5 gives a scale of about 0.5 and an alpha of 0.5.
SDisplayableEffectFrame CalculateInterpolatedFrame(const std::vector<SDisplayableEffectFrame>& frames, float t)
{
    float total = 0.0f;
    for (const SDisplayableEffectFrame& frame : frames)
        total += frame.mWeight;
    float start = 0.0f;
    for (size_t i = 0; i < frames.size(); ++i) {
        // When the weights add up to 0 each segment ends at 0: t = 0 gives the first frame, and a
        // later t falls through to the warning.
        const float end = total > 0.0f ? start + frames[i].mWeight / total : start;
        if (end >= t) {
            const SDisplayableEffectFrame& a = frames[i];
            // The last frame has no successor to blend towards, so it is held unchanged for its
            // own share.
            if (i + 1 == frames.size())
                return {1.0f, a.mScale, a.mAlpha, a.mRotation};
            const SDisplayableEffectFrame& b = frames[i + 1];
            const float d = end > start ? (t - start) / (end - start) : 0.0f;
            return {1.0f, (1 - d) * a.mScale + d * b.mScale, (1 - d) * a.mAlpha + d * b.mAlpha,
                    (1 - d) * a.mRotation + d * b.mRotation};
        }
        start = end;
    }
    fprintf(stderr, "warning: CGraphicalEffects.cpp::FetchFrame: frames are null, probably timePosition=%f exceeds 1.0\n",
            static_cast<double>(t));
    return {1.0f, 1.0f, 1.0f, 0.0f};
}

// Works from the object's own colour on each call, so tints do not pile up and the plain colour
// returns once the last one is gone. A blue tint (0.5, 0.55, 1, 1) and a red one (1, 0, 0, 1)
// average to (0.75, 0.275, 0.5, 1), which then multiplies the own colour.
void RecalculateColorForPhysical(CPhysical* physical)
{
    QM_ASSERT(physical != __null, "src/Rendering/Effects/CGraphicalEffects");
    CDisplayable* sprite = physical->GetDisplayable();
    if (!sprite)
        return;
    float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int tints = 0;
    for (const std::unique_ptr<SDisplayableEffect>& effect : Effects()) {
        // The colour variants are all stored under "colorize", since the preset code renames them,
        // so one comparison finds them.
        if (effect->mParams.mName != "colorize" || effect->mPhysical != physical)
            continue;
        for (int i = 0; i < 4; ++i)
            sum[i] += effect->mParams.mColor[i];
        ++tints;
    }
    float own[4];
    physical->GetColor(&own[0], &own[1], &own[2], &own[3]);
    if (tints > 0) {
        for (int i = 0; i < 4; ++i)
            own[i] *= sum[i] / static_cast<float>(tints);
    }
    sprite->SetColor(own[0], own[1], own[2], own[3]);
}

// Takes the record over and destroys it, sprite included. The list slot it was moved from is left
// null, so the caller must remove that slot before anything walks the list again.
void DeleteDisplayableEffect(std::unique_ptr<SDisplayableEffect> effect)
{
    QM_ASSERT(effect != __null, "src/Rendering/Effects/CGraphicalEffects");
    effect.reset();
}

const std::vector<std::unique_ptr<SDisplayableEffect>>& CGraphicalEffects::GetEffects() const { return Effects(); }

// The pointer belongs to the list and dies with the record; keep the handle across frames and look
// it up again.
SDisplayableEffect* CGraphicalEffects::Find(SDisplayableEffectHandle handle) const
{
    if (!handle)
        return nullptr;
    for (const std::unique_ptr<SDisplayableEffect>& effect : Effects()) {
        if (effect->mSerial == handle.mSerial)
            return effect.get();
    }
    return nullptr;
}

SDisplayableEffectHandle CGraphicalEffects::Keep(std::unique_ptr<SDisplayableEffect> effect)
{
    effect->mSerial = gsNextSerial++;
    // Made before the move, after which effect is null.
    SDisplayableEffectHandle handle{effect->mSerial};
    Effects().push_back(std::move(effect));
    return handle;
}

SDisplayableEffectHandle CGraphicalEffects::ShowEffect(SEffectParamSet& params, const sf::Vector2f& position,
                                                       CPhysical* from, CPhysical* to)
{
    // The filled fields decide before the name does: an image or animation wins over a particle
    // system, and the name is looked at only when all three are empty.
    if (!params.mImage.empty() || !params.mAnimation.empty())
        return ShowSprite(params, position, from);
    if (!params.mParticleSystem.empty()) {
        ShowParticles(params, position, from);
        return {};
    }
    if (params.mName == "colorize") {
        if (!from)
            return {};
        auto tint = std::make_unique<SDisplayableEffect>(params, nullptr, nullptr);
        tint->mPhysical = from;
        SDisplayableEffectHandle handle = Keep(std::move(tint));
        // Must follow Keep, because the new colour is computed from the tints found in the list.
        RecalculateColorForPhysical(from);
        return handle;
    }
    return ShowLine(params, position, from, to);
}

SDisplayableEffectHandle CGraphicalEffects::ShowSprite(SEffectParamSet& params, const sf::Vector2f& position,
                                                       CPhysical* from)
{
    CDisplayable* sprite = CDrawableManager::GetSingleton()->CreateDisplayable(params.mLayer);
    if (!sprite) {
        fprintf(stderr, "error: CGraphicalEffects::ShowEffect, displayable is null, returning\n");
        return {};
    }
    const bool frostWave = params.mName == "frost-wave";
    if (from) {
        sprite->SetPosition(from->GetPosition());
        if (frostWave) {
            sprite->SetRotation(static_cast<float>(from->GetRotation()));
            params.mDuration = 0.16f;
            // ApplyFrame sets the rotation anew from the set, so the facing has to be stored there
            // too, or the first keyframe would undo the rotation given above.
            params.mRotation = static_cast<float>(from->GetRotation());
        }
    } else {
        sprite->SetPosition(position);
    }
    if (!params.mAnimation.empty()) {
        sprite->SetAnimation(params.mAnimation);
        // Only the effect's own step moves the animation, once over its life.
        if (SAnimationState* state = sprite->GetAnimationState()) {
            state->loop = false;
            state->stopped = true;
        }
    } else {
        sprite->SetStaticImage(params.mImage, -1, 0.0f);
    }
    // The size is held to 1..40, giving scales from 0.465 to 1.05; a size of 10 gives (15 + 45) *
    // 0.01 = 0.6. This replaces whatever scale the set carried.
    if (params.mName == "blood-splat")
        params.mScale = (std::fmin(std::fmax(params.mSize, 1.0f), 40.0f) * 1.5f + 45.0f) * 0.01f;
    if (!params.mEffectAnimation.empty()) {
        Animations& animations = KeyframeAnimations();
        Animations::iterator found = animations.find(params.mEffectAnimation);
        if (found == animations.end()) {
            fprintf(stderr, "warning: CGraphicalEffect::Prepare - effectAnimation `%s' not found in gsAnimation map\n",
                    params.mEffectAnimation.c_str());
            // The empty entry marks the name as reported, so the next effect that asks for it
            // finds an entry and prints no second warning.
            found = animations.emplace(params.mEffectAnimation, std::vector<SDisplayableEffectFrame>()).first;
        }
        // Without this the sprite would keep its default scale and colour until the first frame
        // step.
        if (!found->second.empty())
            ApplyFrame(sprite, params, found->second.front());
    }
    // From here the record owns the sprite; a return added above this line would leave the sprite
    // in the drawing list with nothing to remove it. The set must have its final values by now, as
    // the record is built from it.
    auto effect = std::make_unique<SDisplayableEffect>(params, sprite, nullptr);
    // A frost wave stays where it was cast.
    if (from && !frostWave)
        effect->mPhysical = from;
    // FrameStarted renews the time of such an effect, so it runs until RemoveEffect is called, its
    // object is destroyed or the list is cleared.
    effect->mPerpetual = params.mName == "loot-circle-perpetual";
    return Keep(std::move(effect));
}

void CGraphicalEffects::ShowParticles(const SEffectParamSet& params, const sf::Vector2f& position, CPhysical* from)
{
    part::CParticleManager* particles = part::CParticleManager::GetSingleton();
    // A missing template adds no system: the newest one is someone else's.
    if (!particles->QuickAddParticleSystem(StringUtils::GetStringHash(params.mParticleSystem), params.mDuration))
        return;
    // The newest system is the one just added, so nothing may add another in between. An emitter
    // of a different class can neither follow nor be placed here and stays as it was created.
    auto* emiter = dynamic_cast<part::emiter::CEmiter*>(particles->GetNewestSystem()->GetEmiter());
    if (!emiter)
        return;
    if (from)
        emiter->Follow(from);
    else
        emiter->PlaceAt(position);
}

SDisplayableEffectHandle CGraphicalEffects::ShowLine(const SEffectParamSet& params, const sf::Vector2f& position,
                                                     CPhysical* from, CPhysical* to)
{
    const std::string& name = params.mName;
    // At most one of the three holds: "straight-lightning" does not begin with "lightning", as the
    // prefix must stand at the very start.
    const bool laser = StartsWith(name, "laser");
    const bool straight = StartsWith(name, "straight-lightning");
    const bool forked = StartsWith(name, "lightning");
    if (!laser && !straight && !forked)
        return {};
    if (!from) {
        if (forked)
            fprintf(stderr, "error: CGraphicalEffects::ShowEffect: tried to spawn lighting without valid `from'\n");
        return {};
    }
    const sf::Vector2f start = LineStart(params, *from);
    const sf::Vector2f target = (to ? to->GetPosition() : position) * kPixelsPerUnit;
    ILinearEffect* line = nullptr;
    if (laser) {
        // A laser ignores the target and runs kLaserLength map units along the source's facing.
        const sf::Vector2f facing = RotationToVector(static_cast<float>(from->GetRotation()));
        line = new CStraightLightning(start, start + facing * (kLaserLength * kPixelsPerUnit), kBeamWidth,
                                      params.mDuration, 0.9f, 0.0f, 0.0f, 0.75f);
    } else if (straight) {
        line = new CStraightLightning(start, target, kBeamWidth, params.mDuration, 1.0f, 1.0f, 1.0f, 1.0f);
    } else {
        float rgb[3];
        BoltColour(name, rgb);
        line = new CLightning(start, target, params.mDuration, rgb[0], rgb[1], rgb[2]);
    }
    // mPhysical is not set, so the line keeps the end points computed above even when the source
    // or the target moves or is destroyed.
    return Keep(std::make_unique<SDisplayableEffect>(params, nullptr, line));
}

SDisplayableEffectHandle CGraphicalEffects::ShowEffect(SEffectParamSet& params, CPhysical* from, CPhysical* to)
{
    // The origin is used as the position: a sprite or particle set without a source appears there,
    // and a bolt without a target ends there.
    return ShowEffect(params, sf::Vector2f(0.0f, 0.0f), from, to);
}

SDisplayableEffectHandle CGraphicalEffects::ShowEffect(const std::string& name, CPhysical* from, CPhysical* to)
{
    SEffectParamSet params = Prepare(name);
    return ShowEffect(params, from, to);
}

SDisplayableEffectHandle CGraphicalEffects::ShowEffect(const std::string& name, const sf::Vector2f& position)
{
    SEffectParamSet params = Prepare(name);
    return ShowEffect(params, position, nullptr, nullptr);
}

void CGraphicalEffects::RemoveEffect(SDisplayableEffectHandle handle)
{
    QM_ASSERT(handle, "src/Rendering/Effects/CGraphicalEffects");
    if (SDisplayableEffect* effect = Find(handle)) {
        effect->mTimeLeft = 0.0f;
        // Left set, the next frame step would add another duration and the effect would carry on.
        // The record stays in the list until that step, so this can be called while the list is
        // being walked.
        effect->mPerpetual = false;
    }
}

void CGraphicalEffects::NoticePhysicalDestroyed(CPhysical* physical)
{
    QM_ASSERT(physical != __null, "src/Rendering/Effects/CGraphicalEffects");
    for (const std::unique_ptr<SDisplayableEffect>& effect : Effects()) {
        if (effect->mPhysical != physical)
            continue;
        // Also keeps an ending tint out of the recolouring in FrameStarted, which would otherwise
        // touch a destroyed object.
        effect->mPhysical = nullptr;
        if (effect->mParams.mEndWithPhysical) {
            effect->mTimeLeft = 0.0f;
            effect->mPerpetual = false;
        }
    }
}

CGraphicalEffects::~CGraphicalEffects()
{
    EffectList& effects = Effects();
    // Once the drawing list is gone it has freed the sprites itself.
    if (!CDrawableManager::Exists())
        for (const auto& effect : effects)
            effect->mDisplayable = nullptr;
    // The list object itself stays, so a later CGraphicalEffects starts with it empty.
    effects.clear();
}

void CGraphicalEffects::ClearEffects()
{
    fprintf(stderr, "CGraphicalEffects::Clearing effects\n");
    EffectList& effects = Effects();
    while (!effects.empty()) {
        DeleteDisplayableEffect(std::move(effects.back()));
        effects.pop_back();
    }
    if (part::CParticleManager::Exists())
        part::CParticleManager::GetSingleton()->ClearParticles();
}

void CGraphicalEffects::StepSprite(SDisplayableEffect& effect)
{
    CDisplayable* sprite = effect.mDisplayable;
    // The position is copied before the time is reduced, so the sprite is moved even in the step
    // that ends the effect.
    if (CPhysical* followed = effect.mPhysical)
        sprite->SetPosition(followed->GetPosition());
    if (SAnimationState* state = sprite->GetAnimationState())
        state->RewindTo(Elapsed(effect));
}

void CGraphicalEffects::StepKeyframes(SDisplayableEffect& effect)
{
    // The lookup adds an empty entry if the name was forgotten while the effect was running, which
    // leads to the neutral frame below.
    const std::vector<SDisplayableEffectFrame>& frames = KeyframeAnimations()[effect.mParams.mEffectAnimation];
    // A missing animation was reported once when its effect started (when the
    // effects failed to load, every one is missing): it keeps the neutral
    // frame without a line each step.
    if (frames.empty()) {
        ApplyFrame(effect.mDisplayable, effect.mParams, {1.0f, 1.0f, 1.0f, 0.0f});
        return;
    }
    ApplyFrame(effect.mDisplayable, effect.mParams, CalculateInterpolatedFrame(frames, Elapsed(effect)));
}

void CGraphicalEffects::FrameStarted(float dt)
{
    EffectList& effects = Effects();
    std::vector<size_t> ended;
    std::vector<CPhysical*> tinted;
    for (size_t i = 0; i < effects.size(); ++i) {
        SDisplayableEffect& effect = *effects[i];
        if (effect.mDisplayable)
            StepSprite(effect);
        effect.mTimeLeft -= dt;
        // Adding the duration, rather than resetting to it, keeps the overshoot: with a duration
        // of 2, 0.1 left and a step of 0.3, the time goes to -0.2 and then to 1.8.
        if (effect.mPerpetual && effect.mTimeLeft <= 0.0f)
            effect.mTimeLeft += effect.mParams.mDuration;
        if (effect.mTimeLeft <= 0.0f) {
            if (effect.mParams.mName == "colorize" && effect.mPhysical)
                tinted.push_back(effect.mPhysical);
            // Only noted here, since erasing inside the loop would shift the records still to be
            // visited.
            ended.push_back(i);
            continue;
        }
        if (effect.mLinearEffect)
            effect.mLinearEffect->Animate(dt);
        if (effect.mDisplayable && !effect.mParams.mEffectAnimation.empty())
            StepKeyframes(effect);
    }
    // The indices are in ascending order, so erasing from the back keeps the remaining ones valid:
    // for 1 and 3, record 3 goes first and 1 still names the same record.
    for (size_t k = ended.size(); k-- > 0;) {
        DeleteDisplayableEffect(std::move(effects[ended[k]]));
        effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(ended[k]));
    }
    // Has to wait until the ended tints are erased, or they would still count in the mean. An
    // object listed twice just gets the same colour again.
    for (CPhysical* physical : tinted)
        RecalculateColorForPhysical(physical);
}
