/*
 * Console handlers for graphical effects, particle affectors and on-screen messages. They read
 * their words with the shared argument helpers, look up the objects named and pass the work to the
 * effect, particle and message singletons, reporting wrong usage or failed lookups on the console.
 */
#include "Commands/EffectsCommands.h"

#include "Commands/CommandArgs.h"
#include "Commands/CommandConsole.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Rendering/Effects/CGraphicalEffects.h"
#include "Rendering/Particles/Affectors/CPointMass.h"
#include "Rendering/Particles/CParticleManager.h"
#include "Rendering/Particles/CParticlePool.h"
#include "Utils/StringUtils.h"

using CommandConsole::Console;

// Ends with a row of nulls. CommandShowParticles and CommandParticlesInfo have no row here.
CCommands::SCommandPair EffectsCommands[] = {
    {L"effects-init", "$MAN_EFFECTS_INIT", CommandInitialize},
    {L"show-graphical-effect", "$MAN_SHOW_GRAPHICAL_EFFECT", CommandShowGraphicalEffect},
    {L"add-to-pm", "$MAN_ADD_TO_PM", CommandAddPhysicalToPM},
    {L"msg", "$MAN_MSG", CommandMessage},
    {nullptr, nullptr, nullptr}};

// Draws nothing itself: it registers the table above, which makes those commands known to the
// interpreter.
void CommandShowParticles(size_t, const std::vector<std::wstring>&)
{
    CCommands::GetSingleton()->RegisterCommands(EffectsCommands);
}

void CommandParticlesInfo(size_t, const std::vector<std::wstring>&)
{
    // Prints the pool's counters: particles now and at most, then arrays allocated and released.
    const part::CParticlePool* pool = part::CParticlePool::GetSingleton();
    Console()->Printf(L"Ilość cząsteczek: obecnie - %u, maksymalnie - %u", pool->mParticlesNow, pool->mParticlesMost);
    Console()->Printf(L"ilosc wywolan create - %u, ilosc wywołan release- %u", pool->mArraysAllocated,
                      pool->mArraysReleased);
}

void CommandInitialize(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        Console()->Print(L"usage: effects-init <effects-config.xml>");
        return;
    }
    if (!CGraphicalEffects::GetSingleton()->Initialize(NarrowArgument(argv[1])))
        Console()->Print(L"gGraphicalEffects: initialization failed :( Check log file");
}

void CommandShowGraphicalEffect(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        const wchar_t* name = argv.empty() ? L"" : argv[0].c_str();
        Console()->Printf(L"usage: %ls effect-name [<params>]", name);
        Console()->Printf(L"for example:");
        Console()->Printf(L"usage: %ls effect-name physical-from.id", name);
        Console()->Printf(L"usage: %ls effect-name x y", name);
        Console()->Printf(L"usage: %ls effect-name x y physical-from.id physical-to.id", name);
        return;
    }
    sf::Vector2f position(0.0f, 0.0f);
    CPhysical* from = nullptr;
    CPhysical* to = nullptr;
    // The word count decides what the words mean. A single extra word is an object's identifier,
    // even if it looks like a number; two or more begin with x and y. So "fire 10 20 hero" after
    // the command's name gives position (10, 20), from "hero" and no target, while the effect name
    // alone leaves position (0, 0) and both objects null.
    if (argc == 3)
        from = FindPhysical(argv[2]);
    if (argc >= 4)
        position = sf::Vector2f(Extract<float>(argv[2]), Extract<float>(argv[3]));
    if (argc >= 5)
        from = FindPhysical(argv[4]);
    if (argc >= 6)
        to = FindPhysical(argv[5]);
    CGraphicalEffects* effects = CGraphicalEffects::GetSingleton();
    SEffectParamSet params = effects->Prepare(NarrowArgument(argv[1]));
    effects->ShowEffect(params, position, from, to);
}

void CommandAddPhysicalToPM(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 3) {
        Console()->Print(L"add-to-pm <point mass name> <physical>");
        return;
    }
    // Affectors are looked up by the hash of the narrowed name, not by the text.
    part::affector::IAffector* affector =
        part::CParticleManager::GetSingleton()->FindAffector(StringUtils::GetStringHash(NarrowArgument(argv[1])));
    // The kind must be confirmed here because the static_cast below does no check of its own.
    if (!affector || affector->AffectorName() != "PointMass") {
        Console()->Print(L"couldn't find point masss by that name");
        return;
    }
    CPhysical* physical = FindPhysical(argv[2]);
    if (!physical) {
        Console()->Print(L"coldn't find physical");
        return;
    }
    static_cast<part::affector::CPointMass*>(affector)->AddPhysical(physical);
    Console()->Print(L"Operation successfully");
}

// Each word is localized by itself and the results are joined with single spaces, so the localizer
// never sees the whole sentence. Without any words an empty message is added.
void CommandMessage(size_t argc, const std::vector<std::wstring>& argv)
{
    CLocalizator* locale = CLocalizator::GetSingleton();
    std::wstring text;
    for (size_t i = 1; i < argc && i < argv.size(); ++i) {
        if (i > 1)
            text += L' ';
        text += locale->Localize(argv[i]);
    }
    CMessageSystem::GetSingleton()->AddMessage(text.c_str());
}
