// One full frame of a real level against what drawing it cannot do without.
// The level is generated at the last boss's depth (27, the final arena) from
// the shipped data, with two heroes (immortal, so the fight goes on), its
// monsters, lairs, doodahs, particles and both HUDs. BM_LevelFrame is one
// fixed logic step (25 ms of game time) and one drawn frame, as the main loop
// runs them: clear, the drawing list, display. BM_DrawingLowerBound draws the
// same picture at its cheapest: every visible sprite of that frame as a quad,
// one vertex array per texture (world sprites under the camera's view, screen
// sprites under a pixel view), the texts as they are, clear and display.
// At exit it prints the ratio of the two. Goal: at most 1.3.
// BM_LoadLargestSave loads the largest save a game makes: both heroes with a
// full inventory, on that generated level with all its objects, the map read
// afresh each time. Goal: at most 50 ms. BM_SaveLargestGameWithPicture saves
// that game as the autosave does, its picture included.
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tools/bench_level/bench_level
#include "CGame.h"
#include "CGameOptions.h"
#include "Commands/CCommands.h"
#include "Console/CConsole.h"
#include "GUI/CRoot.h"
#include "Input/CInputHandler.h"
#include "Logic/CLogic.h"
#include "Map/CMapManager.h"
#include "Map/CRandomMapGenerator.h"
#include "Rendering/CCamera.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CQMSprite.h"
#include "Utils/CClock.h"
#include "Utils/CRand.h"
#include "Utils/CSingletonCleaner.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"
#include "ResourceManager/CResourceManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const unsigned kWidth = 1024;
const unsigned kHeight = 768;
const float kStep = 0.025f;
const int kLastBossLevel = 27;

double gFrameMs = 0.0;
double gLowerBoundMs = 0.0;

sf::RenderWindow* Window()
{
    return CGame::GetSingleton()->GetRenderWindow();
}

void DrawOneFrame()
{
    Window()->clear();
    CDrawableManager::GetSingleton()->DrawFrame();
    Window()->display();
}

bool StartLevel(const fs::path& scratch)
{
    CConsole::GetSingleton();
    GUI::CRoot::GetSingleton();
    CInputHandler::GetSingleton();
    CLogic::GetSingleton();
    CCamera::GetSingleton();
    CClock::GetSingleton();
    CRand::GetSingleton()->Seed(27);
    srand(27);
    CRandomMapGenerator* generator = CRandomMapGenerator::GetSingleton();
    generator->SetGeneratedTilesDir((scratch / "generated_tiles").string());
    const std::string map = (scratch / "level.xml").string();
    if (!generator->GenerateRandomMap(map, Map::CMapManager::DescribeLevel(kLastBossLevel))) {
        fprintf(stdout, "the level was not generated: %s\n", generator->GetLastError().c_str());
        return false;
    }
    CLogic::GetSingleton()->StartNewGame(L"startup");
    CCommands* commands = CCommands::GetSingleton();
    for (const wchar_t* line : {L"new-player 0", L"new-player 1", L"god-mode on", L"set-map-level 27"})
        commands->ParseCommand(line);
    Map::CMapManager::GetSingleton()->SetCurrentMapLevel(kLastBossLevel);
    if (!Map::CMapManager::GetSingleton()->SetMap(map, true, "entry"))
        return false;
    commands->ParseCommand(L"trail-players");
    // The monsters wake, the camera settles and every image of the picture gets its texture.
    for (int i = 0; i < 80; ++i) {
        CGame::GetSingleton()->AdvanceLogic(kStep);
        DrawOneFrame();
    }
    return true;
}

void BM_LevelFrame(benchmark::State& state)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CGame::GetSingleton()->AdvanceLogic(kStep);
        DrawOneFrame();
    }
    gFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
               static_cast<double>(state.iterations());
}

// The frame's picture as batches: quads by texture, in the view they were drawn in.
struct SLowerBound
{
    std::map<const sf::Texture*, sf::VertexArray> world;
    std::map<const sf::Texture*, sf::VertexArray> screen;
    std::vector<CHudStaticText*> texts;
    int quads = 0;
};

void AddQuad(std::map<const sf::Texture*, sf::VertexArray>& batches, const CQMSprite& sprite)
{
    const System::Resource::CImage* image = sprite.GetImage();
    const sf::Texture* texture = image ? image->GetTexture() : nullptr;
    sf::VertexArray& batch = batches.try_emplace(texture, sf::Quads).first->second;
    const sf::FloatRect box = sprite.GetBounds();
    const IntRect& sub = sprite.GetSubRect();
    const auto corner = [&](float x, float y, int u, int v) {
        batch.append(sf::Vertex(sf::Vector2f(x, y), sprite.GetColor(),
                                sf::Vector2f(static_cast<float>(u), static_cast<float>(v))));
    };
    corner(box.left, box.top, sub.left, sub.top);
    corner(box.left + box.width, box.top, sub.right, sub.top);
    corner(box.left + box.width, box.top + box.height, sub.right, sub.bottom);
    corner(box.left, box.top + box.height, sub.left, sub.bottom);
}

SLowerBound CollectPicture()
{
    SLowerBound picture;
    const sf::View& view = Window()->getView();
    const sf::FloatRect seen(view.getCenter() - view.getSize() / 2.0f, view.getSize());
    const sf::FloatRect pixels(0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight));
    CDrawableManager* list = CDrawableManager::GetSingleton();
    for (int z = CDrawableManager::Z_MAX; z >= 0; --z)
        for (IDrawable* drawable : list->GetLayer(z)) {
            if (!drawable->mVisible)
                continue;
            if (auto* world = dynamic_cast<CDisplayable*>(drawable)) {
                if (world->GetCanDraw() && world->GetSFSprite()->GetBounds().intersects(seen)) {
                    AddQuad(picture.world, *world->GetSFSprite());
                    ++picture.quads;
                }
            } else if (auto* hud = dynamic_cast<CHudSprite*>(drawable)) {
                if (hud->GetSFSprite()->GetBounds().intersects(pixels)) {
                    AddQuad(picture.screen, *hud->GetSFSprite());
                    ++picture.quads;
                }
            } else if (auto* text = dynamic_cast<CHudStaticText*>(drawable)) {
                picture.texts.push_back(text);
            }
        }
    return picture;
}

void DrawBatches(const std::map<const sf::Texture*, sf::VertexArray>& batches)
{
    for (const auto& [texture, vertices] : batches)
        Window()->draw(vertices, sf::RenderStates(texture));
}

void BM_DrawingLowerBound(benchmark::State& state)
{
    const SLowerBound picture = CollectPicture();
    const sf::View camera = Window()->getView();
    const sf::View pixels(sf::FloatRect(0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight)));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Window()->clear();
        Window()->setView(camera);
        DrawBatches(picture.world);
        Window()->setView(pixels);
        DrawBatches(picture.screen);
        Window()->setView(camera);
        for (CHudStaticText* text : picture.texts)
            text->Draw(Window());
        Window()->display();
    }
    gLowerBoundMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
    state.counters["quads"] = picture.quads;
    state.counters["textures"] = static_cast<double>(picture.world.size() + picture.screen.size());
    state.counters["texts"] = static_cast<double>(picture.texts.size());
}

// Four hero abilities in each hero's four inventory slots, then the save.
std::string SaveLargestGame(const fs::path& scratch)
{
    const wchar_t* const abilities[] = {L"firebolt", L"lightning", L"fire-nova", L"strike"};
    for (int player = 0; player < 2; ++player)
        for (int slot = 0; slot < 4; ++slot)
            CCommands::GetSingleton()->ParseCommand(L"set-ability player" + std::to_wstring(player) +
                                                    L" data/abilities/hero/" + abilities[slot] + L".xml " +
                                                    std::to_wstring(slot) + L" 3");
    const std::string save = (scratch / "largest.save").string();
    return CLogic::GetSingleton()->SaveGame(save, false, true) ? save : std::string();
}

void BM_LoadLargestSave(benchmark::State& state)
{
    static const std::string save = SaveLargestGame(fs::path(getenv("HOME")));
    if (save.empty()) {
        state.SkipWithError("the game was not saved");
        return;
    }
    const std::string copy = FileUtils::GetUserDir() + "/map.xml";
    for (auto _ : state) {
        state.PauseTiming();
        Map::CMapManager::GetSingleton()->SetCurrentMapAsVisited();
        System::Resource::CResourceManager::GetSingleton()->DropResource(copy);
        state.ResumeTiming();
        CLogic::GetSingleton()->LoadGame(save);
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(save));
}

// The autosave of that game: the save text and the map copy synced, both put
// in place, and the window's picture beside them.
void BM_SaveLargestGameWithPicture(benchmark::State& state)
{
    static const std::string save = SaveLargestGame(fs::path(getenv("HOME")));
    if (save.empty()) {
        state.SkipWithError("the game was not saved");
        return;
    }
    CCommands::GetSingleton()->ParseCommand(L"capture-screen");
    for (auto _ : state) {
        if (!CLogic::GetSingleton()->SaveGame(save, true, true))
            state.SkipWithError("the game was not saved");
    }
}

BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_DrawingLowerBound)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_LoadLargestSave)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_SaveLargestGameWithPicture)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    fs::current_path(QUILLMOOR_SOURCE_DIR);
    // A user directory of its own: options, the generated level and its tiles.
    const fs::path scratch = fs::temp_directory_path() / ("quillmoor-bench-level-" + std::to_string(getpid()));
    fs::create_directories(scratch / ".Quillmoor");
    setenv("HOME", scratch.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    int result = 0;
    {
        // The loaders' and the game's lines would drown the figures.
        if (!getenv("BENCH_LEVEL_VERBOSE") && !freopen("/dev/null", "w", stderr))
            return 1;
        CSingletonCleaner cleaner;
        CGame::dontLoadWindowHack = true;
        CGame::GetSingleton()->SetRenderWindow(
            std::make_unique<sf::RenderWindow>(sf::VideoMode(kWidth, kHeight, 24), "bench_level", sf::Style::None));
        Window()->setVerticalSyncEnabled(false);
        // The language and its fonts, as the game reads them before its first window.
        StringUtils::InitializeValidChars();
        CGameOptions::GetSingleton()->LoadOptions();
        CGameOptions::GetSingleton()->mWidth = kWidth;
        CGameOptions::GetSingleton()->mHeight = kHeight;
        if (StartLevel(scratch)) {
            benchmark::RunSpecifiedBenchmarks();
            if (gFrameMs > 0.0 && gLowerBoundMs > 0.0)
                fprintf(stdout, "frame / drawing lower bound: %.2f\n", gFrameMs / gLowerBoundMs);
        } else {
            result = 1;
        }
        fflush(stdout);
    }
    benchmark::Shutdown();
    fs::remove_all(scratch);
    return result;
}
