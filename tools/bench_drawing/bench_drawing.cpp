// Frame cost of a busy scene against the cost of the drawing list itself.
// BM_Frame draws 5,000 world sprites (a quarter of them animated) in layers 35
// to 90 and 200 screen texts in layers 1 to 30, as the game's frame does:
// clear, DrawFrame, display. BM_DrawingListOnly walks the same number of
// drawables in the same layers with empty Draw calls: what the list costs
// apart from drawing. Run from the project root under Xvfb:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tools/bench_drawing/bench_drawing
#include "CGame.h"
#include "CGameOptions.h"
#include "Rendering/Animations/CAnimationManager.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CMultiColorString.h"
#include "Rendering/IDrawable.h"
#include "Utils/CSingletonCleaner.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>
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

BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_DrawingListOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CSingletonCleaner cleaner;
    CGame::dontLoadWindowHack = true;
    CGame::GetSingleton()->SetRenderWindow(
        std::make_unique<sf::RenderWindow>(sf::VideoMode(kWidth, kHeight, 24), "bench_drawing", sf::Style::None));
    CGame::GetSingleton()->GetRenderWindow()->setVerticalSyncEnabled(false);
    CGameOptions::GetSingleton()->mWidth = kWidth;
    CGameOptions::GetSingleton()->mHeight = kHeight;
    BusyScene();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
