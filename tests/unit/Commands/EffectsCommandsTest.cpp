// The effects commands and the rows of other tables that belong to the visual
// effects: their exact usage lines, what they start and what they say.
#include "../Support/Display.h"
#include "CommandTestSupport.h"

#include "../Support/NoticeTexts.h"
#include "../Support/StderrCapture.h"
#include "../Support/WorldFixture.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayer.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/Effects/CGraphicalEffects.h"
#include "Rendering/PostProcessing/CPostProcessing.h"
#include "Rendering/PostProcessing/Effects/CFader.h"

#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Lines;

class EffectsCommandsTest : public CCommandsTest
{
protected:
    void SetUp() override
    {
        // Must come first: it sets mCommands, which Run dereferences on the next line.
        CCommandsTest::SetUp();
        // ConsoleLines is used here only to swallow what the command prints; its result is
        // dropped.
        ConsoleLines([&] { Run(L"add-effect-commands"); });
        // Made here so that start-up output does not land among the lines a test compares.
        Quietly([] { pfx::CPostProcessing::GetSingleton(); });
    }
    Lines Said(const std::wstring& line)
    {
        // Returns only what this one line printed; an empty result means the command said nothing.
        return ConsoleLines([&] { Run(line); });
    }
};

TEST_F(EffectsCommandsTest, UsageLines)
{
    QM_NEEDS_DISPLAY();
    EXPECT_EQ(Said(L"effects-init"), Lines{"usage: effects-init <effects-config.xml>"});
    // The extra parentheses keep the commas between the strings from being read by the
    // preprocessor as separate macro arguments.
    EXPECT_EQ(Said(L"show-graphical-effect"),
              (Lines{"usage: show-graphical-effect effect-name [<params>]", "for example:",
                     "usage: show-graphical-effect effect-name physical-from.id",
                     "usage: show-graphical-effect effect-name x y",
                     "usage: show-graphical-effect effect-name x y physical-from.id physical-to.id"}));
    EXPECT_EQ(Said(L"add-to-pm well"), Lines{"add-to-pm <point mass name> <physical>"});
    EXPECT_EQ(Said(L"toggle-fx"), Lines{"usage: toggle-fx <mode, fade, light, hole, colorize> [options]"});
    // A mode without a value gets the general usage line; a mode with a wrong value, as in the
    // next call, gets that mode's own line.
    EXPECT_EQ(Said(L"toggle-fx light"), Lines{"usage: toggle-fx <mode, fade, light, hole, colorize> [options]"});
    EXPECT_EQ(Said(L"toggle-fx light dim"), Lines{"usage: toggle-fx light <on, off>"});
    EXPECT_EQ(Said(L"toggle-fx hole x"), Lines{"usage: toggle-fx hole <on, off>"});
    EXPECT_EQ(Said(L"toggle-fx colorize x"), Lines{"usage: toggle-fx colorize <on, off>"});
    EXPECT_EQ(Said(L"toggle-fx experiment x"), Lines{"usage: toggle-fx experiment <on, off>"});
    EXPECT_EQ(Said(L"toggle-fx mode x"), Lines{"usage: toggle-fx mode <type: rtt, shd or non>"});
    EXPECT_EQ(Said(L"toggle-fx fade x"), Lines{"usage: toggle-fx fade <in, out>"});
    // An unknown mode falls back to the general line, even when its value would suit another mode.
    EXPECT_EQ(Said(L"toggle-fx blur on"), Lines{"usage: toggle-fx <mode, fade, light, hole, colorize> [options]"});
}

TEST_F(EffectsCommandsTest, EffectsInitReportsAFailure)
{
    const Lines said = ConsoleLines([&] { Run(L"effects-init data/effects/particles.xml"); });
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // printed.
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "gGraphicalEffects: initialization failed :( Check log file");
}

TEST_F(EffectsCommandsTest, ToggleFxMakesTheEffectsOnceAndSwitchesThem)
{
    QM_NEEDS_DISPLAY();
    // Without arguments the command prints its usage, yet it also creates the effects, which the
    // loop below finds present but disabled.
    Said(L"toggle-fx");
    pfx::CPostProcessing* post = pfx::CPostProcessing::GetSingleton();
    for (const char* name : {"light", "fade", "hole", "colorize", "nm"}) {
        // Fatal, because the next line dereferences the result.
        ASSERT_NE(post->GetEffect(name), nullptr) << name;
        EXPECT_FALSE(post->GetEffect(name)->mEnabled) << name;
    }
    // Kept so that its address can be compared after toggle-fx has run again.
    pfx::CPostFX* light = post->GetEffect("light");
    EXPECT_EQ(Said(L"toggle-fx light on"), Lines{});
    EXPECT_TRUE(light->mEnabled);
    Said(L"toggle-fx");
    EXPECT_EQ(post->GetEffect("light"), light);  // not made again
    Said(L"toggle-fx light off");
    EXPECT_FALSE(light->mEnabled);

    EXPECT_EQ(Said(L"toggle-fx mode rtt"), Lines{"Uruchamiam Software Effects!"});
    EXPECT_EQ(post->GetType(), pfx::PFX_TYPE::SOFTWARE);
    EXPECT_EQ(Said(L"toggle-fx mode non"), Lines{"Wylaczone wszystkie efekty."});
    EXPECT_EQ(post->GetType(), pfx::PFX_TYPE::NONE);

    // The cast is unchecked and relies on the effect registered as "fade" being a CFader.
    auto* fader = static_cast<pfx::effect::CFader*>(post->GetEffect("fade"));
    // The direction sets the starting alpha too: a fade out begins at 0, a fade in at 255.
    Said(L"toggle-fx fade out");
    EXPECT_EQ(fader->mFadeMode, pfx::effect::CFader::FADE_OUT);
    EXPECT_EQ(fader->mColor.a, 0);
    EXPECT_TRUE(fader->mEnabled);
    Said(L"toggle-fx fade in");
    EXPECT_EQ(fader->mFadeMode, pfx::effect::CFader::FADE_IN);
    EXPECT_EQ(fader->mColor.a, 255);
}

TEST_F(EffectsCommandsTest, MsgLocalisesEachWord)
{
    Quietly([] { CLocalizator::GetSingleton()->Load("data/locale/en/general.xml"); });
    // Earlier notices may still be listed, so the new ones are found from this offset: with 2
    // already there, they are entries 2, 3 and 4.
    const size_t before = NoticeTexts().size();
    Said(L"msg $MSG_GAME_SAVED and more");
    Said(L"msg b");
    Said(L"msg");
    const std::vector<std::wstring> shown = NoticeTexts();
    ASSERT_EQ(shown.size(), before + 3);
    const std::wstring key = CLocalizator::GetSingleton()->GetText("MSG_GAME_SAVED");
    // If the lookup merely gave the key back, the next comparison could pass without any text
    // having been localised.
    EXPECT_NE(key, L"MSG_GAME_SAVED");
    // The word starting with a dollar sign is replaced by its text, while the plain words and the
    // blanks between them stay.
    EXPECT_EQ(shown[before], key + L" and more");
    EXPECT_EQ(shown[before + 1], L"b");
    // Without words the command still shows a notice, an empty one, rather than a usage line.
    EXPECT_EQ(shown[before + 2], L"");
    // The localizator is a singleton, so loaded texts would otherwise carry over into later tests.
    CLocalizator::GetSingleton()->Unload();
}

TEST_F(EffectsCommandsTest, ShowGraphicalEffectPlacesThePresetAndNamesItsSource)
{
    // Starts from an empty world, so that "nobody" matches no object and "caster" only the one
    // made here.
    CPhysicalManager::GetSingleton()->Clear(true);
    CPhysical* caster = WorldFixture::QuietPlayer(L"caster");
    caster->SetPosition(sf::Vector2f(2.0f, 2.0f), true);
    CGraphicalEffects* effects = CGraphicalEffects::GetSingleton();
    Quietly([&] { effects->ClearEffects(); });
    // An unknown source name does not stop the effect: it is placed at the given point with a null
    // mPhysical.
    Said(L"show-graphical-effect wave 3 4 nobody");
    ASSERT_EQ(effects->GetEffects().size(), 1u);
    EXPECT_EQ(effects->GetEffects().back()->mPhysical, nullptr);
    // Map coordinates become display coordinates at 64 per unit: 3 * 64 = 192 and 4 * 64 = 256.
    EXPECT_EQ(effects->GetEffects().back()->mDisplayable->GetPosition(), sf::Vector2f(192.0f, 256.0f));
    // Here a name follows the effect instead of two numbers, and the effect is tied to that
    // object.
    Said(L"show-graphical-effect wave caster");
    ASSERT_EQ(effects->GetEffects().size(), 2u);
    EXPECT_EQ(effects->GetEffects().back()->mPhysical, caster);
    // Effects go before the objects, since the last one still points at caster.
    Quietly([&] { effects->ClearEffects(); });
    CPhysicalManager::GetSingleton()->Clear(true);
}

TEST_F(EffectsCommandsTest, EffectDebugDataCountsInstances)
{
    const Lines said = Said(L"display-effect-debug-data");
    ASSERT_EQ(said.size(), 4u);
    // rfind with position 0 can match only at the very start, which makes it a prefix test; the
    // count that follows is left unchecked because it depends on what is alive.
    EXPECT_EQ(said[0].rfind("Total CPhysical instances: ", 0), 0u);
    EXPECT_EQ(said[1].rfind("Total CEffectSource instances: ", 0), 0u);
    EXPECT_EQ(said[2].rfind("Total CAppliedEffect instances: ", 0), 0u);
    EXPECT_EQ(said[3].rfind("Total CExecutionContext instances: ", 0), 0u);
}

}  // namespace
