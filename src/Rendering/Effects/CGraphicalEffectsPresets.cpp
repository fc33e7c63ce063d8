// The presets by name and the built-in keyframe animations of CGraphicalEffects.
#include "Rendering/Effects/CGraphicalEffects.h"

#include "Rendering/Particles/CParticleManager.h"
#include "Rendering/Particles/CSpriteRenderer.h"
#include "Utils/CRand.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"

#include <cstdlib>
#include <string>

namespace {

// Where RAND_MAX is 2147483647 this spans 0 to 1; the largest draws round up in float, so 1 itself
// can occur.
float UnitDraw() { return static_cast<float>(rand()) / 2147483648.0f; }
float RandomAngle() { return UnitDraw() * 360.0f; }
// 1..n-1, and 1 for n = 1.
int RandomInt(int n) { return n == 1 ? 1 : 1 + rand() % (n - 1); }

// The duration also sets the playing speed, because StepSprite spreads the animation once over the
// effect's life.
void SpriteAnimation(SEffectParamSet& params, const std::string& animation, float duration)
{
    params.mAnimation = animation;
    params.mDuration = duration;
}

void MagicCircle(SEffectParamSet& params, int number)
{
    params.mImage = "data/effects/magic/magiccircle" + std::to_string(number) + ".png";
    params.mLayer = 85;
    params.mEffectAnimation = "magic-circle";
    // The "magic-circle" keyframes scale from 1 to 2, so the circle grows from 2.5 to 5.
    params.mScale = 2.5f;
}

// The scale is the size reached at the end, as the keyframes grow from 0.001 to 1: a scale of 6
// starts at 0.006.
void Shockwave(SEffectParamSet& params, const char* image, float scale)
{
    params.mImage = image;
    params.mScale = scale;
    params.mEffectAnimation = "shockwave";
}

void Colour(SEffectParamSet& params, float r, float g, float b, float a)
{
    params.mColor[0] = r;
    params.mColor[1] = g;
    params.mColor[2] = b;
    params.mColor[3] = a;
}

// ShowEffect and RecalculateColorForPhysical look for the name "colorize", so the variant's own
// name must be replaced or the tint would have no effect.
void Tint(SEffectParamSet& params, float r, float g, float b, float a)
{
    params.mName = "colorize";
    Colour(params, r, g, b, a);
}

// The rows that win over a particle template of the same name; false when
// none matches.
bool SpritePreset(const std::string& name, SEffectParamSet& params)
{
    const std::string anims = "core/anim/effects/";
    if (name == "blood-splat") {
        // The mask leaves 0 to 3, so the images are numbered 1 to 4.
        params.mImage = "data/effects/blood/blood" + std::to_string(1 + (rand() & 3)) + ".png";
        // ShowSprite overwrites this scale with one computed from mSize, so a caller that wants a
        // bigger splat changes the size.
        params.mScale = 1.0f;
        params.mLayer = 85;
        params.mSize = 10.0f;
        params.mRotation = RandomAngle();
        params.mEffectAnimation = "blood-splat";
        params.mDuration = 8.0f + UnitDraw() * 4.0f;
    } else if (name == "bullet-explosion") {
        SpriteAnimation(params, anims + "test-explosions/" + std::to_string(1 + (rand() & 15)), 0.8f);
    } else if (name == "bullet-explosion-mini") {
        SpriteAnimation(params, anims + "test-explosions/mini/" + std::to_string(1 + rand() % 14), 0.8f);
    } else if (name == "green-explosion") {
        // The bound of RandomInt is exclusive: 17 draws 1 to 16 and 15 draws 1 to 14, the same
        // ranges as the two explosion rows above.
        SpriteAnimation(params, anims + "green-explosions/" + std::to_string(RandomInt(17)), 0.8f);
    } else if (name == "green-explosion-mini") {
        SpriteAnimation(params, anims + "green-explosions/mini/" + std::to_string(RandomInt(15)), 0.8f);
    } else if (name == "blue-explosion") {
        SpriteAnimation(params, anims + "blue-explosions/" + std::to_string(RandomInt(17)), 0.8f);
    } else if (name == "blue-explosion-mini") {
        SpriteAnimation(params, anims + "blue-explosions/mini/" + std::to_string(RandomInt(15)), 0.8f);
    } else if (name == "hibernate") {
        SpriteAnimation(params, anims + "meditation", 5.8f);
    } else if (name == "colorize-blue") {
        Tint(params, 0.5f, 0.55f, 1.0f, 1.0f);
    } else if (name == "colorize-red") {
        Tint(params, 1.0f, 0.0f, 0.0f, 1.0f);
    } else if (name == "colorize-invisible") {
        // The alpha multiplies the object's own, so an opaque object with this tint alone is drawn
        // at 0.1.
        Tint(params, 0.5f, 0.5f, 0.5f, 0.1f);
    } else if (name == "colorize-green") {
        Tint(params, 0.2f, 0.9f, 0.4f, 1.0f);
    } else if (name == "magic-circle") {
        MagicCircle(params, RandomInt(6));
    } else if (name.size() == 14 && name.rfind("magic-circle-", 0) == 0 && name[13] >= '1' && name[13] <= '5') {
        // The prefix has 13 characters, so the digit is at index 13: "magic-circle-3" gives image
        // 3. A digit outside 1 to 5 fails the test and is looked up further as an ordinary name.
        MagicCircle(params, name[13] - '0');
    } else if (name == "loot-circle" || name == "loot-circle-perpetual") {
        params.mImage = "data/effects/loot-circle.png";
        params.mLayer = 84;
        params.mEffectAnimation = "loot-circle";
        params.mScale = 1.0f;
        params.mDuration = 2.0f;
        // The perpetual circle renews its own time, so without this it would outlive its object.
        params.mEndWithPhysical = true;
    } else if (name == "entangle") {
        params.mRotation = RandomAngle();
        params.mImage = "data/effects/entangle.png";
        params.mEffectAnimation = "enlarge-then-disappear";
        params.mScale = 0.95f;
    } else if (name.rfind("laser", 0) == 0 || name.rfind("lightning", 0) == 0 ||
               name.rfind("straight-lightning", 0) == 0) {
        // Image, animation and particle system stay unset, which is what leads ShowEffect on to
        // ShowLine. The prefixes here must match the ones tested there.
        params.mDuration = 0.5f;
    } else {
        // Nothing has been written to the set on this path, so Prepare can go on filling it.
        return false;
    }
    return true;
}

void OtherPreset(const std::string& name, SEffectParamSet& params)
{
    if (name == "frost-wave") {
        Shockwave(params, "data/effects/frost-wave.png", 6.0f);
        // ShowSprite sets the same duration again when the wave has a source, so a change here
        // must be made there too.
        params.mDuration = 0.16f;
        Colour(params, 0.1f, 0.5f, 1.0f, 1.0f);
    } else if (name == "fire-circle-shockwave") {
        params.mRotation = RandomAngle();
        Shockwave(params, "data/effects/firecircle.png", 6.0f);
        params.mDuration = 0.4f;
    } else if (name == "ice-circle-shockwave") {
        params.mRotation = RandomAngle();
        Shockwave(params, "data/effects/wave.png", 6.0f);
        params.mDuration = 0.4f;
        Colour(params, 0.1f, 0.5f, 1.0f, 1.0f);
    } else if (name == "immortality-blink") {
        params.mImage = "data/effects/immortality-circle.png";
        params.mEffectAnimation = "immortality-blink";
    } else {
        // Reached by any name that nothing else matched, which is how Prepare always has something
        // to draw.
        Shockwave(params, "data/effects/wave.png", 2.0f);
    }
}

bool IsParticleTemplate(const std::string& name)
{
    // Without a particle manager no name counts as a template, and the lookup moves on to the
    // remaining presets.
    return part::CParticleManager::Exists() &&
           part::CParticleManager::GetSingleton()->HasSystemTemplate(StringUtils::GetStringHash(name));
}

}  // namespace

CGraphicalEffects::Animations& CGraphicalEffects::KeyframeAnimations()
{
    static Animations* animations = new Animations();
    return *animations;
}

void CGraphicalEffects::ForgetKeyframeAnimations()
{
    KeyframeAnimations().clear();
}

void CGraphicalEffects::StoreBuiltInAnimations()
{
    Animations& animations = KeyframeAnimations();
    // Each row holds weight, scale, alpha and rotation. The closing row has weight 0: it takes no
    // time itself and is just the state the row before it blends into.
    animations["shockwave"] = {{0.27f, 0.001f, 1, 0}, {0, 1, 0, 0}};
    // The weights add up to 2.9, and the fade from alpha 1 to 0 takes the last 0.45 of that, about
    // 16% of the effect's life.
    animations["enlarge-then-disappear"] = {
        {0.225f, 0.001f, 0, 10}, {0.225f, 0.5f, 1, 5}, {2, 1, 1, 0}, {0.45f, 1, 1, 0}, {0, 1, 0, 0}};
    animations["blood-splat"] = {{0.75f, 0.001f, 0, 0}, {5, 1, 1, 0}, {5, 1, 1, 0}, {0, 1, 0, 0}};
    animations["magic-circle"] = {{0.25f, 1, 0, 0},
                                  {0.15f, 1.25f, 1, 22.5f},
                                  {0.15f, 1.5f, 0.6f, 45},
                                  {0.15f, 1.75f, 0.25f, 67.5f},
                                  {0, 2, 0, 90}};
    // The weight 0 row in the middle lets the rotation drop from 360 back to 0 without being
    // blended backwards; both angles look the same, so the turn appears continuous.
    animations["loot-circle"] = {{1, 0, 0, 0},       {1, 0.5f, 0.5f, 90}, {1, 0.8f, 0.8f, 180}, {1, 0.9f, 0.9f, 270},
                                 {0, 1, 1, 360},     {1, 1, 1, 0},        {1, 0.9f, 0.9f, 90},  {1, 0.8f, 0.8f, 180},
                                 {1, 0.5f, 0.5f, 270}, {0, 0, 0, 360}};
    std::vector<SDisplayableEffectFrame> blink;
    const float alphas[4] = {0.6f, 0.8f, 0.6f, 0.0f};
    // Twenty equal rows run through the four alphas five times, each taking a twentieth of the
    // life; the closing row makes the last of them rise from 0 to 1.
    for (int i = 0; i < 20; ++i)
        blink.push_back({0.3f, 1, alphas[i % 4], 0});
    blink.push_back({0, 1, 1, 0});
    animations["immortality-blink"] = blink;
}

bool CGraphicalEffects::Initialize(const std::string& file)
{
    // Joined before the file is read, so frame steps arrive even when a check below returns false.
    // The keyframes are not stored in that case, and sprites that name one stay at the neutral
    // frame.
    mListening.ListenToFrames(this);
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
    if (!part::CParticleManager::GetSingleton()->LoadConfiguration(config("particles")))
        return false;
    StoreBuiltInAnimations();
    return true;
}

SEffectParamSet CGraphicalEffects::Prepare(const std::string& name)
{
    CRand::GetSingleton();
    SEffectParamSet params;
    params.mName = name;
    // The order decides who wins a shared name: these rows come before a particle template, and a
    // template comes before the presets in OtherPreset, so a template called "frost-wave" would
    // replace the built-in wave.
    if (SpritePreset(name, params))
        return params;
    if (IsParticleTemplate(name)) {
        params.mParticleSystem = name;
        params.mDuration = 0.01f;
        return params;
    }
    OtherPreset(name, params);
    return params;
}
