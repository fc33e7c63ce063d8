// Frame cost of a busy scene against the cost of the drawing list itself.
// BM_Frame draws 5,000 world sprites (a quarter of them animated) in layers 35
// to 90 and 200 screen texts in layers 1 to 30, as the game's frame does:
// clear, DrawFrame, display. BM_DrawingListOnly walks the same number of
// drawables in the same layers with empty Draw calls: what the list costs
// apart from drawing. Before them, the frame's figures, each workload in a
// process of its own: the frame as the game draws it (with the game's
// allocator settings), the same quads and glyphs batched by texture and drawn
// unchanged by plain SFML (with the same settings, so the figure compares
// drawing), and the frame without the game's settings but with glibc's
// trimming raised by GLIBC_TUNABLES. Goals: within 1.3x of the batches and
// within 1.1x of the tunables. Run from the project root under Xvfb:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tools/bench_drawing/bench_drawing
#include "../common/BenchFigures.h"
#include "CGame.h"
#include "CGameOptions.h"
#include "LinuxPlatform.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CImage.h"
#include "Rendering/Animations/CAnimationManager.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CMultiColorString.h"
#include "Rendering/IDrawable.h"
#include "Utils/CSingletonCleaner.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <benchmark/benchmark.h>
#include <map>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kSprites = 5000;
const int kTexts = 200;
const unsigned kWidth = 1024;
const unsigned kHeight = 768;

const char* const kSheets[] = {"hero", "hero2", "slime", "skeleton", "spider"};
const char* const kSheetPaths[] = {"data/physicals/characters/hero.png", "data/physicals/characters/hero2.png",
                                   "data/physicals/monsters/slime.png", "data/physicals/monsters/skeleton.png",
                                   "data/physicals/monsters/spider.png"};

int SpriteLayer(int i)
{
    return 35 + i % 56;
}

int TextLayer(int i)
{
    return 1 + i % 30;
}

// The scene lives for the whole run; the list never owns it.
struct SScene
{
    std::vector<IDrawable*> drawables;
};

SScene& BusyScene()
{
    static SScene scene;
    if (!scene.drawables.empty())
        return scene;
    CDrawableManager* list = CDrawableManager::GetSingleton();
    for (int i = 0; i < kSprites; ++i) {
        CDisplayable* sprite = list->CreateDisplayable(SpriteLayer(i));
        const int sheet = i % 5;
        if (i % 4 == 0)
            sprite->SetAnimation(std::string(kSheets[sheet]) + "-walk");
        else
            sprite->SetStaticImage(kSheetPaths[sheet], i % 24, 0.0f);
        sprite->SetPosition((i * 37 % 1600) / 100.0f, (i * 53 % 1200) / 100.0f);
        sprite->SetRotation(static_cast<float>(i % 360));
        scene.drawables.push_back(sprite);
    }
    for (int i = 0; i < kTexts; ++i) {
        CHudStaticText* text = list->CreateHudStaticText(TextLayer(i));
        text->SetFont("data/GUI/verdana.ttf", 14);
        text->GetMultiColorString()->SetText(L"Score " + std::to_wstring(i * 1234) +
                                             CMultiColorString::NextColor(sf::Color::Yellow) + L" +50 XP");
        text->SetPosition(static_cast<float>(i % 5 * 200), static_cast<float>(i / 5 * 19));
        scene.drawables.push_back(text);
    }
    return scene;
}

void HideScene(bool hidden)
{
    for (IDrawable* drawable : BusyScene().drawables)
        drawable->mVisible = !hidden;
}

class CEmptyDrawable : public IDrawable
{
public:
    void Draw(sf::RenderWindow*) override { benchmark::ClobberMemory(); }
};

void BM_Frame(benchmark::State& state)
{
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    HideScene(false);
    for (auto _ : state) {
        CAnimationManager::GetSingleton()->FrameStarted(0.016f);
        window->clear();
        CDrawableManager::GetSingleton()->DrawFrame();
        window->display();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DrawingListOnly(benchmark::State& state)
{
    HideScene(true);  // they stay in their layers, as hidden drawables are walked too
    std::vector<std::unique_ptr<CEmptyDrawable>> empties;
    for (int i = 0; i < kSprites + kTexts; ++i) {
        empties.emplace_back(new CEmptyDrawable());
        CDrawableManager::GetSingleton()->RegisterDrawable(empties.back().get(),
                                                           i < kSprites ? SpriteLayer(i) : TextLayer(i));
    }
    for (auto _ : state)
        CDrawableManager::GetSingleton()->DrawFrame();
    state.counters["drawables"] = kSprites + kTexts;
}

const int kWarmFrames = 5;
const int kFrames = 30;
const char* const kTunables = "GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456:glibc.malloc.top_pad=67108864:"
                              "glibc.malloc.mmap_threshold=268435456";

void ChildFrame()
{
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    bench::PrintFrameSamples(kWarmFrames, kFrames, [&] {
        CAnimationManager::GetSingleton()->FrameStarted(0.016f);
        window->clear();
        CDrawableManager::GetSingleton()->DrawFrame();
        window->display();
    });
}

// The scene's quads as drawn, one triangle array per texture.
typedef std::map<const sf::Texture*, sf::VertexArray> Batches;

void AddSprite(Batches& batches, CQMSprite& sprite)
{
    const IntRect& r = sprite.GetSubRect();
    sf::Transformable place;
    place.setOrigin(sprite.GetCenter());
    place.setScale(sprite.GetScale());
    place.setRotation(-sprite.GetRotation());
    place.setPosition(sprite.GetPosition());
    const sf::Transform& t = place.getTransform();
    const float w = static_cast<float>(r.right - r.left), h = static_cast<float>(r.bottom - r.top);
    const sf::Vector2f corner[4] = {{0, 0}, {0, h}, {w, 0}, {w, h}};
    const sf::Vector2f tex[4] = {{static_cast<float>(r.left), static_cast<float>(r.top)},
                                 {static_cast<float>(r.left), static_cast<float>(r.bottom)},
                                 {static_cast<float>(r.right), static_cast<float>(r.top)},
                                 {static_cast<float>(r.right), static_cast<float>(r.bottom)}};
    sf::VertexArray& batch = batches.emplace(sprite.GetImage() ? sprite.GetImage()->GetTexture() : nullptr,
                                             sf::VertexArray(sf::Triangles)).first->second;
    for (int i : {0, 1, 2, 2, 1, 3})
        batch.append(sf::Vertex(t.transformPoint(corner[i]), sprite.GetColor(), tex[i]));
}

void AddText(Batches& batches, CMultiColorString& text)
{
    if (!text.GetFont())
        return;
    const sf::VertexArray& glyphs = text.GetGeometry();
    sf::VertexArray& batch =
        batches.emplace(&text.GetFont()->getTexture(14), sf::VertexArray(sf::Triangles)).first->second;
    for (size_t i = 0; i < glyphs.getVertexCount(); ++i) {
        sf::Vertex v = glyphs[i];
        v.position += text.GetPosition();
        batch.append(v);
    }
}

void ChildBatched()
{
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    // One frame as the game draws it sets the animated sprites' frames.
    CAnimationManager::GetSingleton()->FrameStarted(0.016f);
    CDrawableManager::GetSingleton()->DrawFrame();
    Batches batches;
    for (IDrawable* drawable : BusyScene().drawables) {
        if (auto* sprite = dynamic_cast<CDisplayable*>(drawable))
            AddSprite(batches, *sprite->GetSFSprite());
        else if (auto* text = dynamic_cast<CHudStaticText*>(drawable))
            AddText(batches, *text->GetMultiColorString());
    }
    bench::PrintFrameSamples(kWarmFrames, kFrames, [&] {
        window->clear();
        for (const auto& batch : batches)
            window->draw(batch.second, sf::RenderStates(batch.first));
        window->display();
    });
}

void PrintFrameFigures()
{
    const int rounds = 3;
    bench::CFigure game, batched, tunables;
    for (int round = 0; round < rounds; ++round) {
        game.Add(bench::RunChild({"--child", "frame"}));
        batched.Add(bench::RunChild({"--child", "batched"}));
        tunables.Add(bench::RunChild({"--child", "frame-tunables"}, {kTunables}));
    }
    printf("The busy frame (5,000 world sprites, 200 screen texts), each in its own process\n");
    bench::PrintFigure("the game's frame", game);
    bench::PrintFigure("the same quads batched by plain SFML", batched);
    bench::PrintFigure("the frame with glibc's tunables, not the game's", tunables);
    if (batched.Median() > 0)
        bench::PrintRatio("frame against plain batches", game.Median() / batched.Median(), 1.3);
    if (tunables.Median() > 0)
        bench::PrintRatio("frame against itself with the tunables", game.Median() / tunables.Median(), 1.1);
    fflush(stdout);
}

BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_DrawingListOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    const bool child = bench::IsChild(argc, argv);
    // The tunables' run stands for the frame without the game's own choice.
    if (!child || strcmp(argv[2], "frame-tunables") != 0)
        KeepFrameMemoryMapped();
    if (!child) {
        PrintFrameFigures();
        benchmark::Initialize(&argc, argv);
    }
    CSingletonCleaner cleaner;
    CGame::dontLoadWindowHack = true;
    CGame::GetSingleton()->SetRenderWindow(
        std::make_unique<sf::RenderWindow>(sf::VideoMode(kWidth, kHeight, 24), "bench_drawing", sf::Style::None));
    CGame::GetSingleton()->GetRenderWindow()->setVerticalSyncEnabled(false);
    CGameOptions::GetSingleton()->mWidth = kWidth;
    CGameOptions::GetSingleton()->mHeight = kHeight;
    BusyScene();
    if (child) {
        if (strcmp(argv[2], "batched") == 0)
            ChildBatched();
        else
            ChildFrame();
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
