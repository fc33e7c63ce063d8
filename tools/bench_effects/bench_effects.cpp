// Frame cost of the visual effects. First the bolt figures, each workload in a
// process of its own: 1, 5 and 20 forked bolts animated and drawn as the game
// does, against the same pieces drawn as one array of quads and one of lines,
// unchanged, by plain SFML. Goal: 20 bolts within 1.3x of their array. Then, in this process, BM_Bolts: twenty forked bolts ten map
// units long (seven passes, some four hundred pieces a bolt) animated at the
// logic step's rate and drawn, with the frame's clear and display;
// BM_BoltShape is the reshaping of one bolt alone. BM_PostFx:
// one post effect applied over a 1024 x 768 picture, by name and mode (1
// shaders, 2 software), against BM_EmptyFrame, the frame without it. Run from
// the project root under Xvfb:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tools/bench_effects/bench_effects
#include "../common/BenchFigures.h"
#include "CGame.h"
#include "CGameOptions.h"
#include "LinuxPlatform.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/Effects/LinearEffects/CLightning.h"
#include "Rendering/PostProcessing/Effects/CColorize.h"
#include "Rendering/PostProcessing/Effects/CFader.h"
#include "Rendering/PostProcessing/Effects/CLight.h"
#include "Utils/CSingletonCleaner.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <cmath>
#include <list>
#include <memory>
#include <vector>

namespace {

const unsigned kWidth = 1024;
const unsigned kHeight = 768;
const float kStep = 0.025f;

sf::RenderWindow* Window() { return CGame::GetSingleton()->GetRenderWindow(); }

// Twenty bolts side by side across the window, ten map units long.
std::vector<std::unique_ptr<CLightning>> MakeBolts(int count)
{
    std::vector<std::unique_ptr<CLightning>> bolts;
    for (int i = 0; i < count; ++i)
        bolts.push_back(std::make_unique<CLightning>(sf::Vector2f(50.0f + i * 45.0f, 60.0f),
                                                     sf::Vector2f(90.0f + i * 40.0f, 700.0f), 1.0e9f, 0.5f, 0.5f, 1));
    return bolts;
}

const int kWarmFrames = 10;
const int kFrames = 60;

// The game's frame of that many bolts: logic step, drawing list, display.
void ChildBolts(int count)
{
    std::vector<std::unique_ptr<CLightning>> bolts = MakeBolts(count);
    bench::PrintFrameSamples(kWarmFrames, kFrames, [&] {
        Window()->clear();
        for (auto& bolt : bolts)
            bolt->Animate(kStep);
        CDrawableManager::GetSingleton()->DrawFrame();
        Window()->display();
    });
}

// The same pieces, bolt A at half strength, as one array of textured quads and
// one of lines, built once and drawn by plain SFML.
void ChildBoltArray(int count)
{
    sf::Texture texture;
    if (!texture.loadFromFile("data/effects/lightning.png"))
        exit(1);
    const sf::Vector2f size(texture.getSize());
    sf::VertexArray quads(sf::Quads), lines(sf::Lines);
    {
        std::vector<std::unique_ptr<CLightning>> bolts = MakeBolts(count);
        for (auto& bolt : bolts) {
            for (const auto* shape : {&bolt->GetBoltA(), &bolt->GetBoltB()}) {
                const sf::Color colour(127, 127, 255, shape == &bolt->GetBoltA() ? 127 : 255);
                for (const CLightning::line& piece : *shape) {
                    const sf::Vector2f p1(piece.x1, piece.y1), p2(piece.x2, piece.y2), d = p2 - p1;
                    const float length = std::hypot(d.x, d.y);
                    const sf::Vector2f w = length > 0 ? sf::Vector2f(d.y, -d.x) * (5.0f / length) : sf::Vector2f();
                    quads.append(sf::Vertex(p1 + w, colour, sf::Vector2f(size.x, size.y)));
                    quads.append(sf::Vertex(p1 - w, colour, sf::Vector2f(size.x, 0)));
                    quads.append(sf::Vertex(p2 - w, colour, sf::Vector2f(0, 0)));
                    quads.append(sf::Vertex(p2 + w, colour, sf::Vector2f(0, size.y)));
                    lines.append(sf::Vertex(p1, colour));
                    lines.append(sf::Vertex(p2, colour));
                }
            }
        }
    }
    sf::RenderStates textured(sf::BlendAlpha);
    textured.texture = &texture;
    bench::PrintFrameSamples(kWarmFrames, kFrames, [&] {
        Window()->clear();
        Window()->draw(quads, textured);
        Window()->draw(lines, sf::RenderStates(sf::BlendAlpha));
        Window()->display();
    });
}

void PrintBoltFigures()
{
    const int rounds = 3;
    printf("Bolts: the game's frame against one array of the same pieces, each in its own process\n");
    for (int count : {1, 5, 20}) {
        bench::CFigure game, array;
        for (int round = 0; round < rounds; ++round) {
            game.Add(bench::RunChild({"--child", "bolts", std::to_string(count)}));
            array.Add(bench::RunChild({"--child", "bolt-array", std::to_string(count)}));
        }
        bench::PrintFigure(std::to_string(count) + " bolts, the game's frame", game);
        bench::PrintFigure(std::to_string(count) + " bolts, one array of their pieces", array);
        if (array.Median() > 0)
            bench::PrintRatio(std::to_string(count) + " bolts against their array", game.Median() / array.Median(),
                              count == 20 ? 1.3 : 99.0);
    }
    fflush(stdout);
}

void BM_Bolts(benchmark::State& state)
{
    std::vector<std::unique_ptr<CLightning>> bolts = MakeBolts(20);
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
    const bool child = bench::IsChild(argc, argv);
    // Every process keeps the game's allocator thresholds: the figures compare
    // drawing, not the allocator (plain SFML with glibc's defaults pays the
    // driver's page faults too, and would make a slow lower bound).
    KeepFrameMemoryMapped();
    if (!child) {
        PrintBoltFigures();
        benchmark::Initialize(&argc, argv);
    }
    CSingletonCleaner cleaner;
    CGame::dontLoadWindowHack = true;
    auto window = std::make_unique<sf::RenderWindow>(sf::VideoMode(kWidth, kHeight, 24), "bench_effects",
                                                     sf::Style::None);
    window->setVerticalSyncEnabled(false);
    CGame::GetSingleton()->SetRenderWindow(std::move(window));
    CGameOptions::GetSingleton()->mWidth = kWidth;
    CGameOptions::GetSingleton()->mHeight = kHeight;
    Window()->setView(sf::View(sf::FloatRect(0, 0, kWidth, kHeight)));
    if (child) {
        const int count = argc > 3 ? atoi(argv[3]) : 20;
        if (std::string(argv[2]) == "bolts")
            ChildBolts(count);
        else
            ChildBoltArray(count);
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
