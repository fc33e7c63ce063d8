// The graphical effects: presets by name, keyframe interpolation, the frame
// step's ageing and ending, handles that outlive their effects, tints, and
// effects that follow or leave game objects.
#include "Rendering/Effects/CGraphicalEffects.h"

#include "../../Support/StderrCapture.h"
#include "../../Support/WorldFixture.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/Effects/LinearEffects/CLightning.h"
#include "Rendering/Particles/CParticleManager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// Drives the CGraphicalEffects singleton in fixed steps of kStep seconds and checks what each
// ShowEffect call leaves behind. A test usually takes a parameter set from Prepare, changes a
// field or two, passes it to ShowEffect and keeps the handle. Steps then ages the effects, and
// Find turns the handle back into the record, or null once the effect has ended. Presets are
// loaded after the world is up, and the effects are cleared while it still stands.
const float kStep = 0.025f;

class CGraphicalEffectsTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        mEffects = CGraphicalEffects::GetSingleton();
        // ASSERT_TRUE returns only from the lambda, not from SetUp. That is enough while this is
        // the last statement, since gtest skips the test body after a fatal failure in SetUp;
        // anything added below would still run.
        Quietly([&] { ASSERT_TRUE(mEffects->Initialize("data/effects/effects-system.xml")); });
    }

    void TearDown() override
    {
        // Effects can hold pointers to physicals and colour their sprites, so they go before the
        // base class takes the world down.
        Quietly([&] { mEffects->ClearEffects(); });
        WorldFixture::TearDown();
    }

    // A count of 0 does nothing, which EffectsEndWhenTheirTimeRunsOut relies on for an effect that
    // ends in its first step.
    void Steps(int steps)
    {
        for (int i = 0; i < steps; ++i)
            mEffects->FrameStarted(kStep);
    }

    // A physical that is drawn, so tints and followers have a sprite to change.
    CPhysical* Drawn(float x = 4.0f, float y = 4.0f)
    {
        CPhysical* physical = Spawn(PHYSICAL_MONSTER, x, y);
        Quietly([&] { physical->SetImage("data/effects/wave.png"); });
        return physical;
    }

    // Each channel may be off by 1.5 / 255, about 0.006, so a colour that was rounded to bytes on
    // its way through the sprite still matches.
    static void ExpectColour(CDisplayable* sprite, float r, float g, float b, float a)
    {
        float got[4];
        sprite->GetColor(&got[0], &got[1], &got[2], &got[3]);
        const float want[4] = {r, g, b, a};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], want[i], 1.5f / 255.0f) << "component " << i;
    }

    // Shows a preset by name, without the chance to change its parameters first. The handle is
    // declared outside the lambda so that it survives the call.
    SDisplayableEffectHandle Show(const std::string& name, CPhysical* from = nullptr, CPhysical* to = nullptr)
    {
        SDisplayableEffectHandle handle;
        Quietly([&] { handle = mEffects->ShowEffect(name, from, to); });
        return handle;
    }

    CGraphicalEffects* mEffects = nullptr;
};

TEST_F(CGraphicalEffectsTest, PresetsByName)
{
    // A name that matches no preset still gives a usable set: it keeps the name asked for and
    // takes the wave image and shockwave animation.
    const SEffectParamSet unknown = mEffects->Prepare("no-such-preset");
    EXPECT_EQ(unknown.mName, "no-such-preset");
    EXPECT_EQ(unknown.mImage, "data/effects/wave.png");
    EXPECT_FLOAT_EQ(unknown.mScale, 2.0f);
    EXPECT_FLOAT_EQ(unknown.mDuration, 1.0f);
    EXPECT_EQ(unknown.mEffectAnimation, "shockwave");

    // The suffix picks the colour and is cut from the name, so every tint shares the name
    // "colorize".
    const SEffectParamSet red = mEffects->Prepare("colorize-red");
    EXPECT_EQ(red.mName, "colorize");
    EXPECT_FLOAT_EQ(red.mColor[0], 1.0f);
    EXPECT_FLOAT_EQ(red.mColor[1], 0.0f);

    // For lightning the suffix need not be known; the duration comes from the prefix alone.
    EXPECT_FLOAT_EQ(mEffects->Prepare("lightning-anything").mDuration, 0.5f);
    // Circle 3 has an image of its own, while 6 ends at the same wave image as an unknown name.
    EXPECT_EQ(mEffects->Prepare("magic-circle-3").mImage, "data/effects/magic/magiccircle3.png");
    EXPECT_EQ(mEffects->Prepare("magic-circle-6").mImage, "data/effects/wave.png");

    // A particle template of the shipped file starts a burst of 0.01 s.
    const SEffectParamSet burst = mEffects->Prepare("fire-burst");
    EXPECT_EQ(burst.mParticleSystem, "fire-burst");
    EXPECT_FLOAT_EQ(burst.mDuration, 0.01f);
    EXPECT_TRUE(burst.mImage.empty());
}

TEST_F(CGraphicalEffectsTest, KeyframesInterpolateAndBoundariesTakeTheEarlierSegment)
{
    // Each frame is weight, scale, alpha, rotation, and its weight is the share of time until the
    // next frame. The weights add up to 8. A weight of 0 makes a jump: the turn reaches 360 and
    // starts again at 0 with no time between.
    const std::vector<SDisplayableEffectFrame> loot = {{1, 0, 0, 0}, {1, 0.5f, 0.5f, 90}, {1, 0.8f, 0.8f, 180},
                                                       {1, 0.9f, 0.9f, 270}, {0, 1, 1, 360}, {1, 1, 1, 0},
                                                       {1, 0.9f, 0.9f, 90},  {1, 0.8f, 0.8f, 180},
                                                       {1, 0.5f, 0.5f, 270}, {0, 0, 0, 360}};
    // Time 0.5 is 4 of 8, exactly where the fourth segment ends and the zero-weight frame sits.
    // The earlier segment wins, so the turn is 360 and not the 0 of the frame after the jump.
    const SDisplayableEffectFrame half = CalculateInterpolatedFrame(loot, 0.5f);
    EXPECT_FLOAT_EQ(half.mScale, 1.0f);
    EXPECT_FLOAT_EQ(half.mAlpha, 1.0f);
    EXPECT_FLOAT_EQ(half.mRotation, 360.0f);
    // 0.0625 of 8 is 0.5, halfway through the first segment: scale 0 to 0.5 gives 0.25 and turn 0
    // to 90 gives 45.
    const SDisplayableEffectFrame early = CalculateInterpolatedFrame(loot, 0.0625f);
    EXPECT_FLOAT_EQ(early.mScale, 0.25f);
    EXPECT_FLOAT_EQ(early.mRotation, 45.0f);
    EXPECT_FLOAT_EQ(early.mWeight, 1.0f);

    std::string warning = StderrOf([&] {
        // An empty list is answered with a neutral frame and a warning, so a caller can go on
        // drawing.
        const SDisplayableEffectFrame none = CalculateInterpolatedFrame({}, 0.5f);
        EXPECT_FLOAT_EQ(none.mScale, 1.0f);
        EXPECT_FLOAT_EQ(none.mAlpha, 1.0f);
        EXPECT_FLOAT_EQ(none.mRotation, 0.0f);
    });
    EXPECT_NE(warning.find("FetchFrame: frames are null, probably timePosition=0.500000 exceeds 1.0"),
              std::string::npos);
}

// Effects end in the step in which their time runs out, an effect of no
// duration in its first step, without a division by its duration.
TEST_F(CGraphicalEffectsTest, EffectsEndWhenTheirTimeRunsOut)
{
    struct Case
    {
        const char* name;
        float duration;
        int lastStep;  // the step that ends it
    };
    // At 0.025 s a step, 0.09 s runs out in step 4 (3.6 steps) and 0.04 s in step 2 (1.6 steps).
    // Neither is a whole number of steps, so float rounding cannot move the end.
    const Case cases[] = {{"wave", 0.09f, 4}, {"bullet-explosion", 0.0f, 1}, {"lightning", 0.04f, 2}};
    // The lightning case needs a source object; the other two run with the same one.
    CPhysical* caster = Drawn();
    for (const Case& c : cases) {
        SEffectParamSet params = mEffects->Prepare(c.name);
        params.mDuration = c.duration;
        SDisplayableEffectHandle handle;
        Quietly([&] { handle = mEffects->ShowEffect(params, sf::Vector2f(6.0f, 6.0f), caster, nullptr); });
        ASSERT_TRUE(handle) << c.name;
        Steps(c.lastStep - 1);
        EXPECT_NE(mEffects->Find(handle), nullptr) << c.name;
        Steps(1);
        EXPECT_EQ(mEffects->Find(handle), nullptr) << c.name;
    }
    // Find could answer null for a record that is still kept, so the list itself is checked too.
    EXPECT_TRUE(mEffects->GetEffects().empty());
}

// A keyframe animation that is missing (all of them, when the effects failed
// to load) is reported once, not at every step the effect lives.
TEST_F(CGraphicalEffectsTest, AMissingAnimationIsReportedOnceNotEveryStep)
{
    SEffectParamSet params = mEffects->Prepare("wave");
    params.mEffectAnimation = "no-such-animation";
    params.mDuration = 1.0f;
    // The capture starts before ShowEffect, so a warning from the start of the effect and one from
    // any later step are both counted.
    StderrCapture captured;
    const SDisplayableEffectHandle handle = mEffects->ShowEffect(params, sf::Vector2f(3.0f, 3.0f), nullptr, nullptr);
    // 20 steps are 0.5 s, half the duration, so the effect is still alive for the checks below.
    Steps(20);
    const std::string printed = captured.Take();
    ASSERT_NE(mEffects->Find(handle), nullptr);
    EXPECT_EQ(printed, "warning: CGraphicalEffect::Prepare - effectAnimation `no-such-animation' not found in "
                       "gsAnimation map\n");
    // The neutral frame: the set's own scale, alpha and turn.
    ExpectColour(mEffects->Find(handle)->mDisplayable, params.mColor[0], params.mColor[1], params.mColor[2],
                 params.mColor[3]);
}

TEST_F(CGraphicalEffectsTest, AStaleHandleRemovesNothing)
{
    SEffectParamSet brief = mEffects->Prepare("wave");
    // A life of exactly one step has run out at the end of that step.
    brief.mDuration = kStep;
    SDisplayableEffectHandle ended;
    Quietly([&] { ended = mEffects->ShowEffect(brief, sf::Vector2f(1.0f, 1.0f), nullptr, nullptr); });
    Steps(1);
    ASSERT_EQ(mEffects->Find(ended), nullptr);

    // The new record may well take the ended one's memory.
    SDisplayableEffectHandle running = Show("wave", Drawn());
    mEffects->RemoveEffect(ended);
    // The step comes before the check, so a wrong removal that takes effect only in FrameStarted
    // would show as well.
    Steps(1);
    EXPECT_NE(mEffects->Find(running), nullptr);
    EXPECT_FALSE(ended == running);

    mEffects->RemoveEffect(running);
    Steps(1);
    EXPECT_EQ(mEffects->Find(running), nullptr);
}

TEST_F(CGraphicalEffectsTest, TintsBlendByTheirMeanAndTheLastEndRestoresTheColour)
{
    CPhysical* monster = Drawn();
    CDisplayable* sprite = monster->GetDisplayable();
    ASSERT_NE(sprite, nullptr);
    SEffectParamSet red = mEffects->Prepare("colorize-red");
    // Red ends in step 2 and blue in step 4, which leaves two steps with blue alone.
    red.mDuration = 1.5f * kStep;
    SEffectParamSet blue = mEffects->Prepare("colorize-blue");
    blue.mDuration = 3.5f * kStep;
    mEffects->ShowEffect(red, monster, nullptr);
    mEffects->ShowEffect(blue, monster, nullptr);
    // The mean of red (1, 0, 0) and blue (0.5, 0.55, 1) is (0.75, 0.275, 0.5). It is there before
    // any step, so ShowEffect applies the tint itself.
    ExpectColour(sprite, 0.75f, 0.275f, 0.5f, 1.0f);
    Steps(2);
    ExpectColour(sprite, 0.5f, 0.55f, 1.0f, 1.0f);
    Steps(2);
    // With the last tint gone the sprite is white again, not left at the blend or at blue.
    ExpectColour(sprite, 1.0f, 1.0f, 1.0f, 1.0f);
    // Without an object a tint has nothing to colour.
    EXPECT_FALSE(mEffects->ShowEffect(red, nullptr, nullptr));
}

TEST_F(CGraphicalEffectsTest, LootCircleLoopsUntilItsObjectIsDestroyed)
{
    CPhysical* loot = Drawn();
    SDisplayableEffectHandle perpetual = Show("loot-circle-perpetual", loot);
    // The second circle gets its own object, so destroying the first one later concerns the
    // perpetual circle alone.
    SDisplayableEffectHandle once = Show("loot-circle", Drawn(8.0f, 8.0f));
    Steps(81);  // past two seconds
    EXPECT_NE(mEffects->Find(perpetual), nullptr);
    EXPECT_EQ(mEffects->Find(once), nullptr);

    loot->SetPosition(sf::Vector2f(2.0f, 3.0f));
    Steps(1);
    // One map unit is 64 pixels, so (2, 3) becomes (128, 192). The effect catches up with its
    // object in the step after the move.
    EXPECT_EQ(mEffects->Find(perpetual)->mDisplayable->GetPosition(), sf::Vector2f(128.0f, 192.0f));
    mManager->DestroyPhysical(loot);
    Steps(1);
    EXPECT_EQ(mEffects->Find(perpetual), nullptr);
}

TEST_F(CGraphicalEffectsTest, AnEffectLeftByItsObjectStaysWhereItWas)
{
    CPhysical* caster = Drawn(3.0f, 3.0f);
    SDisplayableEffectHandle ring = Show("magic-circle-2", caster);
    // Unlike the loot circle, this effect outlives its object. Its pointer is cleared, so later
    // steps do not reach the destroyed caster, and the sprite stays at (3, 3) times 64.
    mManager->DestroyPhysical(caster);
    Steps(2);
    SDisplayableEffect* effect = mEffects->Find(ring);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->mPhysical, nullptr);
    EXPECT_EQ(effect->mDisplayable->GetPosition(), sf::Vector2f(192.0f, 192.0f));
}

TEST_F(CGraphicalEffectsTest, FrostWaveTakesItsCastersTurnAndStays)
{
    CPhysical* caster = Drawn();
    caster->SetRotation(90);
    SEffectParamSet wave = mEffects->Prepare("frost-wave");
    // ShowEffect takes the set by reference and writes the caster's turn into it, which is why the
    // set is a named variable and is read again afterwards.
    mEffects->ShowEffect(wave, caster, nullptr);
    EXPECT_FLOAT_EQ(wave.mRotation, 90.0f);
    // New effects go to the back of the list. The pointer is borrowed and no step is taken while
    // it is in use.
    SDisplayableEffect* effect = mEffects->GetEffects().back().get();
    EXPECT_EQ(effect->mPhysical, nullptr);
    EXPECT_FLOAT_EQ(effect->mDisplayable->GetRotation(), 90.0f);
}

TEST_F(CGraphicalEffectsTest, BloodSplatScaleFollowsTheDamage)
{
    // The pairs are mSize and the resulting scale. Going from 10 to 100 adds only 0.45, and 0 and
    // negative sizes share the same 0.465. The scale is written back into the set passed in.
    const std::pair<float, float> cases[] = {{100.0f, 1.05f}, {10.0f, 0.6f}, {0.0f, 0.465f}, {-5.0f, 0.465f}};
    for (const auto& c : cases) {
        SEffectParamSet splat = mEffects->Prepare("blood-splat");
        splat.mSize = c.first;
        mEffects->ShowEffect(splat, sf::Vector2f(2.0f, 2.0f), nullptr, nullptr);
        EXPECT_NEAR(splat.mScale, c.second, 1e-5f) << c.first;
    }
}

TEST_F(CGraphicalEffectsTest, LinesNeedASource)
{
    SEffectParamSet bolt = mEffects->Prepare("lightning-red");
    // Both kinds of line are refused without a source object, even with a position given, but only
    // lightning reports it.
    std::string said = StderrOf([&] { EXPECT_FALSE(mEffects->ShowEffect(bolt, sf::Vector2f(1, 1), nullptr, nullptr)); });
    EXPECT_EQ(said, "error: CGraphicalEffects::ShowEffect: tried to spawn lighting without valid `from'\n");
    SEffectParamSet laser = mEffects->Prepare("laser");
    said = StderrOf([&] { EXPECT_FALSE(mEffects->ShowEffect(laser, sf::Vector2f(1, 1), nullptr, nullptr)); });
    EXPECT_EQ(said, "");

    CPhysical* caster = Drawn(1.0f, 1.0f);
    CPhysical* target = Drawn(5.0f, 1.0f);
    SDisplayableEffectHandle handle = Show("lightning-blue", caster, target);
    auto* line = dynamic_cast<CLightning*>(mEffects->Find(handle)->mLinearEffect.get());
    ASSERT_NE(line, nullptr);
    // The bolt's shape is random, but its first piece starts at the source: (1, 1) in map units is
    // (64, 64) in pixels.
    EXPECT_FLOAT_EQ(line->GetBoltA().front().x1, 64.0f);
    EXPECT_FLOAT_EQ(line->GetBoltA().front().y1, 64.0f);
}

TEST_F(CGraphicalEffectsTest, AMissingTemplateStartsNoParticlesAndBindsNoOtherSystem)
{
    CPhysical* caster = Drawn();
    part::CParticleManager* particles = part::CParticleManager::GetSingleton();
    // Another system must exist first; otherwise the test could not tell whether a failed lookup
    // binds the effect to a system that is already running.
    Show("sparks", nullptr);
    const size_t systems = particles->GetSystems().size();
    SEffectParamSet missing;
    missing.mName = "gone";
    missing.mParticleSystem = "gone";
    std::string said = StderrOf([&] { EXPECT_FALSE(mEffects->ShowEffect(missing, caster, nullptr)); });
    EXPECT_NE(said.find("invalid particle system template handle"), std::string::npos);
    EXPECT_EQ(particles->GetSystems().size(), systems);
}

}  // namespace
