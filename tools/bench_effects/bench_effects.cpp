// Frame cost of the visual effects. BM_Bolts: twenty forked bolts ten map
// units long (seven passes, some four hundred pieces a bolt) animated at the
// logic step's rate and drawn, with the frame's clear and display;
// BM_BoltShape is the reshaping of one bolt alone. BM_PostFx:
// one post effect applied over a 1024 x 768 picture, by name and mode (1
// shaders, 2 software), against BM_EmptyFrame, the frame without it. Run from
// the project root under Xvfb:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tools/bench_effects/bench_effects
#include "CGame.h"
#include "CGameOptions.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/Effects/LinearEffects/CLightning.h"
#include "Rendering/PostProcessing/Effects/CColorize.h"
#include "Rendering/PostProcessing/Effects/CFader.h"
#include "Rendering/PostProcessing/Effects/CLight.h"
#include "Utils/CSingletonCleaner.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>
#include <list>
#include <memory>
#include <vector>

namespace {

const unsigned kWidth = 1024;
const unsigned kHeight = 768;
const float kStep = 0.025f;

sf::RenderWindow* Window() { return CGame::GetSingleton()->GetRenderWindow(); }

void BM_Bolts(benchmark::State& state)
{
    std::vector<std::unique_ptr<CLightning>> bolts;
    for (int i = 0; i < 20; ++i)
        bolts.push_back(std::make_unique<CLightning>(sf::Vector2f(50.0f + i * 45.0f, 60.0f),
                                                     sf::Vector2f(90.0f + i * 40.0f, 700.0f), 1.0e9f, 0.5f, 0.5f, 1));
    for (auto _ : state) {
        Window()->clear();
        for (auto& bolt : bolts)
            bolt->Animate(kStep);
        CDrawableManager::GetSingleton()->DrawFrame();
        Window()->display();
    }
    size_t pieces = 0;
    for (auto& bolt : bolts)
        pieces += bolt->GetBoltA().size() + bolt->GetBoltB().size();
    state.counters["pieces"] = static_cast<double>(pieces);
}

// The reshaping alone: one bolt of ten map units made anew.
void BM_BoltShape(benchmark::State& state)
{
    CLightning bolt(sf::Vector2f(100.0f, 60.0f), sf::Vector2f(140.0f, 700.0f), 1.0e9f, 1, 1, 1);
    std::list<CLightning::line> shape;
    for (auto _ : state) {
        bolt.GenerateBolts(shape);
        benchmark::DoNotOptimize(shape);
    }
    state.counters["pieces"] = static_cast<double>(shape.size());
}

void BM_EmptyFrame(benchmark::State& state)
{
    for (auto _ : state) {
        Window()->clear(sf::Color(90, 120, 60));
        Window()->display();
    }
}

template <typename Effect>
void BM_PostFx(benchmark::State& state, std::unique_ptr<Effect> effect)
{
    const auto mode = static_cast<pfx::PFX_TYPE::Type>(state.range(0));
    effect->Init(mode);
    for (auto _ : state) {
        Window()->clear(sf::Color(90, 120, 60));
        effect->Apply(mode, kStep);
        Window()->display();
    }
}

void BM_Light(benchmark::State& state) { BM_PostFx(state, std::make_unique<pfx::effect::CLight>()); }
void BM_Colorize(benchmark::State& state)
{
    BM_PostFx(state, std::make_unique<pfx::effect::CColorize>(sf::Color(200, 40, 40)));
}
void BM_Fade(benchmark::State& state)
{
    auto fader = std::make_unique<pfx::effect::CFader>(1.0e9f, sf::Color::Black);
    fader->FadeOut();
    BM_PostFx(state, std::move(fader));
}

BENCHMARK(BM_Bolts)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_BoltShape)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Light)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Colorize)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Fade)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CSingletonCleaner cleaner;
    CGame::dontLoadWindowHack = true;
    auto window = std::make_unique<sf::RenderWindow>(sf::VideoMode(kWidth, kHeight, 24), "bench_effects",
                                                     sf::Style::None);
    window->setVerticalSyncEnabled(false);
    CGame::GetSingleton()->SetRenderWindow(std::move(window));
    CGameOptions::GetSingleton()->mWidth = kWidth;
    CGameOptions::GetSingleton()->mHeight = kHeight;
    Window()->setView(sf::View(sf::FloatRect(0, 0, kWidth, kHeight)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
