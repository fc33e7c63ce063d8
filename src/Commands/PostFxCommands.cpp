/*
 * Interprets one console command that controls the post effects. CommandPostFx first makes sure
 * the effects are registered, then picks a handler by the word after the command name and hands it
 * the next one: Switch for effects that are simply on or off, SetMode for the way effects are
 * rendered, Fade for the fader. The handlers keep no state of their own; they find effects by name
 * in the CPostProcessing singleton and change them there, so the names must match those given at
 * registration. A word that a handler doesn't know prints a usage line and changes no effect.
 */
#include "Commands/PostFxCommands.h"

#include "Commands/CommandConsole.h"
#include "Rendering/PostProcessing/CPostProcessing.h"
#include "Rendering/PostProcessing/Effects/CColorize.h"
#include "Rendering/PostProcessing/Effects/CFader.h"
#include "Rendering/PostProcessing/Effects/CHole.h"
#include "Rendering/PostProcessing/Effects/CLight.h"
#include "Rendering/PostProcessing/Effects/CNormalMapping.h"

using CommandConsole::Console;
using pfx::CPostProcessing;

namespace {

const wchar_t* const kUsage = L"usage: toggle-fx <mode, fade, light, hole, colorize> [options]";

// Only this command registers post effects, so a manager without "light"
// has not met it yet.
void RegisterEffectsOnce()
{
    CPostProcessing* post = CPostProcessing::GetSingleton();
    if (post->GetEffect("light"))
        return;
    // The manager receives each effect as a unique_ptr and owns it from here on; the handlers
    // below only borrow raw pointers from GetEffect.
    post->RegisterEffect("light", std::make_unique<pfx::effect::CLight>());
    post->RegisterEffect("fade", std::make_unique<pfx::effect::CFader>(2.0f, sf::Color(0, 0, 0, 255)));
    post->RegisterEffect("hole", std::make_unique<pfx::effect::CHole>(0.1f));
    post->RegisterEffect("colorize", std::make_unique<pfx::effect::CColorize>(sf::Color(200, 40, 40, 255)));
    post->RegisterEffect("nm", std::make_unique<pfx::effect::CNormalMapping>(sf::Color(255, 255, 255, 255), 0.0f, 0.0f));
}

// "on" or "off" for one effect; another word prints the effect's usage line.
void Switch(const char* effect, const std::wstring& word, const wchar_t* usage)
{
    if (word != L"on" && word != L"off") {
        Console()->Print(usage);
        return;
    }
    // An effect the manager doesn't hold is passed over without a message. The check above leaves
    // only two words, so anything but "on" means "off" here.
    if (pfx::CPostFX* found = CPostProcessing::GetSingleton()->GetEffect(effect))
        found->mEnabled = word == L"on";
}

void SetMode(const std::wstring& word)
{
    CPostProcessing* post = CPostProcessing::GetSingleton();
    if (word == L"rtt") {
        Console()->Print(L"Uruchamiam Software Effects!");
        post->SetType(pfx::PFX_TYPE::SOFTWARE);
    } else if (word == L"shd") {
        // Only the shader type has its result tested: when SetType refuses it, the software type
        // is set instead, so the command still ends in a working choice of mode.
        if (post->SetType(pfx::PFX_TYPE::SHADERS)) {
            Console()->Print(L"Shaders available, initializing!");
        } else {
            Console()->Print(L"Shadery unavailable, falling back to software effects!");
            post->SetType(pfx::PFX_TYPE::SOFTWARE);
        }
    } else if (word == L"non") {
        Console()->Print(L"Wylaczone wszystkie efekty.");
        post->SetType(pfx::PFX_TYPE::NONE);
    } else {
        Console()->Print(L"usage: toggle-fx mode <type: rtt, shd or non>");
    }
}

// A fade shows only while the fader is enabled: starting one enables it.
void Fade(const std::wstring& word)
{
    // The cast gives null both for a missing "fade" and for an effect of another type, and either
    // case ends in the usage line.
    auto* fader = dynamic_cast<pfx::effect::CFader*>(CPostProcessing::GetSingleton()->GetEffect("fade"));
    if (!fader || (word != L"in" && word != L"out")) {
        Console()->Print(L"usage: toggle-fx fade <in, out>");
        return;
    }
    if (word == L"in")
        fader->FadeIn();
    else
        fader->FadeOut();
    fader->mEnabled = true;
}

}  // namespace

void CommandPostFx(size_t argc, const std::vector<std::wstring>& argv)
{
    RegisterEffectsOnce();
    // The command's own name counts as a word, so "toggle-fx light" has two and gets the usage
    // line; argv[2] may be read only after this check.
    if (argc < 3 || argv.size() < 3) {
        Console()->Print(kUsage);
        return;
    }
    const std::wstring& what = argv[1];
    const std::wstring& option = argv[2];
    // The typed word and the registered name differ in this one case: "experiment" switches "nm".
    if (what == L"experiment")
        Switch("nm", option, L"usage: toggle-fx experiment <on, off>");
    else if (what == L"light")
        Switch("light", option, L"usage: toggle-fx light <on, off>");
    else if (what == L"hole")
        Switch("hole", option, L"usage: toggle-fx hole <on, off>");
    else if (what == L"mode")
        SetMode(option);
    else if (what == L"fade")
        Fade(option);
    else if (what == L"colorize")
        Switch("colorize", option, L"usage: toggle-fx colorize <on, off>");
    else
        Console()->Print(kUsage);
}
