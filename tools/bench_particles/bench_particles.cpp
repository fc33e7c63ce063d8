// Frame cost of particles. First the figures, each workload in a process of
// its own: 1,000, 10,000 and 50,000 particles (systems of 100) stepped and
// drawn as the game's frame does, against a static batch of the quads the
// game's first measured frame draws, drawn unchanged by plain SFML; both
// print how many quads they drew. Goal: 10,000 and 50,000 within 1.3x of
// their batch. Then, in this process, BM_ParticleFrame steps and draws 200
// systems of 100 live particles each (clear, logic step, drawing list,
// display), as the game's frame does with them. BM_OneBatch is its lower
// bound: the same frame without the logic step, the same particles written
// as plain quads and drawn in one call with the same texture and blending.
// The ratio of the two is the goal (at most 1.3). Run from the project root
// under Xvfb:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tools/bench_particles/bench_particles
#include "../common/BenchFigures.h"
#include "CGame.h"
#include "CGameOptions.h"
#include "LinuxPlatform.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/Particles/CParticleManager.h"
#include "Rendering/Particles/CParticleSystem.h"
#include "Rendering/Particles/CSpriteRenderer.h"
#include "Rendering/Particles/Emitters/CEmiter.h"
#include "ResourceManager/CImage.h"
#include "Utils/CSingletonCleaner.h"
#include "Utils/StringUtils.h"

#include <memory>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const int kSystems = 200;
const unsigned kWidth = 1024;
const unsigned kHeight = 768;
const float kStep = 0.016f;

// Long-lived embers on a circle: the emitter keeps all 100 slots alive.
const char* const kParticles = R"(<root type="particles">
  <emiter name="bench"><speed value="0.0000001"/><life min="0.6" max="1"/><size min="0.4" max="0.7"/>
    <color r="255" g="150" b="60"/><textures start="0" end="2"/>
    <circle ang-min="0" ang-max="6.2832" radius-min="0" radius-max="1"/>
    <mods><life min="0.2" max="0.4"/><force x-min="-20" y-min="-20" x-max="20" y-max="20"/></mods></emiter>
  <affector type="incremental" name="rise"><velocity x="0" y="-30"/></affector>
  <affector type="random" name="flicker"><velocity x-min="-25" x-max="25" y-min="-25" y-max="25"/></affector>
  <affector type="merge" name="ember" a="rise" b="flicker"/>
  <particlesystem name="bench" emiter="bench" affector="ember" count="100" blendmode="add"/>
</root>)";

// The systems sit in rows of twenty across the window.
void StartSystems(int systems = kSystems)
{
    const std::string path = "/tmp/bench-particles-" + std::to_string(getpid()) + ".xml";
    std::ofstream(path) << kParticles;
    part::renderer::CSpriteRenderer::GetSingleton()->LoadConfiguration("data/effects/particle-renderer.xml");
    part::CParticleManager* manager = part::CParticleManager::GetSingleton();
    manager->LoadConfiguration(path);
    std::remove(path.c_str());
    const EffectHandle handle = StringUtils::GetStringHash("bench");
    const float rowStep = 10.0f / static_cast<float>((systems + 19) / 20);
    for (int i = 0; i < systems; ++i) {
        manager->QuickAddParticleSystem(handle, 1.0e9f);
        auto* emiter = static_cast<part::emiter::CEmiter*>(manager->GetNewestSystem()->GetEmiter());
        emiter->PlaceAt(sf::Vector2f(1.0f + (i % 20) * 0.75f, 1.0f + (i / 20) * rowStep));
    }
    for (int i = 0; i < 10; ++i)
        manager->Update(kStep);
}

unsigned LiveParticles()
{
    unsigned live = 0;
    for (const auto& system : part::CParticleManager::GetSingleton()->GetSystems())
        for (const part::CParticle& p : static_cast<part::CParticleSystem*>(system.get())->GetParticles())
            live += p.life > 0.0f;
    return live;
}

void BM_ParticleFrame(benchmark::State& state)
{
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    part::CParticleManager* manager = part::CParticleManager::GetSingleton();
    for (auto _ : state) {
        window->clear();
        manager->FrameStarted(kStep);
        CDrawableManager::GetSingleton()->DrawFrame();
        window->display();
    }
    state.counters["particles"] = LiveParticles();
}

// The parts of the frame apart: the logic step, and the drawing alone.
void BM_StepOnly(benchmark::State& state)
{
    for (auto _ : state)
        part::CParticleManager::GetSingleton()->FrameStarted(kStep);
}

void BM_DrawOnly(benchmark::State& state)
{
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    for (auto _ : state) {
        window->clear();
        CDrawableManager::GetSingleton()->DrawFrame();
        window->display();
    }
}

// The same particles as plain quads, as large as the game draws them.
sf::VertexArray OneBatch()
{
    sf::VertexArray quads(sf::Quads);
    for (const auto& system : part::CParticleManager::GetSingleton()->GetSystems()) {
        for (const part::CParticle& p : static_cast<part::CParticleSystem*>(system.get())->GetParticles()) {
            if (p.life <= 0.0f)
                continue;
            const float h = 16.0f * p.size;
            const float u = p.texture * 32.0f;
            quads.append(sf::Vertex(sf::Vector2f(p.x - h, p.y - h), p.color, sf::Vector2f(u, 0)));
            quads.append(sf::Vertex(sf::Vector2f(p.x + h, p.y - h), p.color, sf::Vector2f(u + 32, 0)));
            quads.append(sf::Vertex(sf::Vector2f(p.x + h, p.y + h), p.color, sf::Vector2f(u + 32, 32)));
            quads.append(sf::Vertex(sf::Vector2f(p.x - h, p.y + h), p.color, sf::Vector2f(u, 32)));
        }
    }
    return quads;
}

void BM_OneBatch(benchmark::State& state)
{
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    part::CParticleManager* manager = part::CParticleManager::GetSingleton();
    sf::RenderStates states(sf::BlendAdd);
    states.texture = part::renderer::CSpriteRenderer::GetSingleton()->GetImage()->GetTexture();
    // The rest of the frame stays: only the particles' own drawing is replaced.
    manager->mVisible = false;
    size_t quads = 0;
    for (auto _ : state) {
        window->clear();
        CDrawableManager::GetSingleton()->DrawFrame();
        const sf::VertexArray batch = OneBatch();
        window->draw(batch, states);
        window->display();
        quads = batch.getVertexCount() / 4;
    }
    manager->mVisible = true;
    state.counters["particles"] = static_cast<double>(quads);
}

// The same, with one batch built before and drawn unchanged in every frame.
// It costs about what BM_OneBatch does: the software renderer's time follows
// the pixels the quads cover, not whether their array was written anew.
void BM_StaticBatch(benchmark::State& state)
{
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    sf::RenderStates states(sf::BlendAdd);
    states.texture = part::renderer::CSpriteRenderer::GetSingleton()->GetImage()->GetTexture();
    const sf::VertexArray batch = OneBatch();
    for (auto _ : state) {
        window->clear();
        window->draw(batch, states);
        window->display();
    }
}

const int kWarmFrames = 10;
const int kFrames = 50;

// The game's frame: clear, logic step, drawing list, display. Each child
// prints the quads it drew last, so the figures show the same picture.
void ChildParticles()
{
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    part::CParticleManager* manager = part::CParticleManager::GetSingleton();
    bench::PrintFrameSamples(kWarmFrames, kFrames, [&] {
        window->clear();
        manager->FrameStarted(kStep);
        CDrawableManager::GetSingleton()->DrawFrame();
        window->display();
    });
    printf("quads %u\n", LiveParticles());
}

// The quads the game's first measured frame draws, built once and drawn
// unchanged by plain SFML. The systems take the steps the game's warm-up
// takes first: right after their start they still grow into their slots and
// hold a fifth fewer particles than any frame the game measures.
void ChildStaticBatch()
{
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    sf::RenderStates states(sf::BlendAdd);
    states.texture = part::renderer::CSpriteRenderer::GetSingleton()->GetImage()->GetTexture();
    part::CParticleManager* manager = part::CParticleManager::GetSingleton();
    for (int i = 0; i <= kWarmFrames; ++i)
        manager->FrameStarted(kStep);
    const sf::VertexArray batch = OneBatch();
    manager->ClearParticles();
    bench::PrintFrameSamples(kWarmFrames, kFrames, [&] {
        window->clear();
        window->draw(batch, states);
        window->display();
    });
    printf("quads %zu\n", batch.getVertexCount() / 4);
}

void PrintParticleFigures()
{
    const int rounds = 3;
    printf("Particles: the game's frame against a static batch of their quads, each in its own process\n");
    for (int count : {1000, 10000, 50000}) {
        bench::CFigure game, batch;
        long gameQuads = -1, batchQuads = -1;
        for (int round = 0; round < rounds; ++round) {
            std::string printed;
            game.Add(bench::RunChild({"--child", "particles", std::to_string(count)}, {}, &printed));
            gameQuads = bench::PrintedValue(printed, "quads");
            batch.Add(bench::RunChild({"--child", "static-batch", std::to_string(count)}, {}, &printed));
            batchQuads = bench::PrintedValue(printed, "quads");
        }
        const std::string name = std::to_string(count) + " particles";
        bench::PrintFigure(name + ", the game's frame (" + std::to_string(gameQuads) + " quads)", game);
        bench::PrintFigure(name + ", a static batch (" + std::to_string(batchQuads) + " quads)", batch);
        if (batch.Median() > 0)
            bench::PrintRatio(name + " against the batch", game.Median() / batch.Median(), count >= 10000 ? 1.3 : 99.0);
    }
    fflush(stdout);
}

// The batch is built from the particles as the frames left them.
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_OneBatch)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_StaticBatch)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_StepOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawOnly)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    const bool child = bench::IsChild(argc, argv);
    // Every process keeps the game's allocator thresholds: the figures compare
    // drawing, not the allocator.
    KeepFrameMemoryMapped();
    if (!child) {
        PrintParticleFigures();
        benchmark::Initialize(&argc, argv);
    }
    CSingletonCleaner cleaner;
    CGame::dontLoadWindowHack = true;
    auto window = std::make_unique<sf::RenderWindow>(sf::VideoMode(kWidth, kHeight, 24), "bench_particles",
                                                     sf::Style::None);
    window->setVerticalSyncEnabled(false);
    CGame::GetSingleton()->SetRenderWindow(std::move(window));
    CGameOptions::GetSingleton()->mWidth = kWidth;
    CGameOptions::GetSingleton()->mHeight = kHeight;
    if (child) {
        StartSystems(argc > 3 ? atoi(argv[3]) / 100 : kSystems);
        if (std::string(argv[2]) == "particles")
            ChildParticles();
        else
            ChildStaticBatch();
        return 0;
    }
    StartSystems();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
