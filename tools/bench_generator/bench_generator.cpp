// How long one random level takes from the shipped "data/generator.xml": the
// ordinary level, the boss arena and the final arena, each with the blended
// tiles already on disk (warm) and with the tile folder emptied first (cold).
// Images are decoded but get no texture, so no window is needed.
// Goal: at most 50 ms per level with a warm tile cache.
#include "CGame.h"
#include "Map/CMapManager.h"
#include "Map/CRandomMapGenerator.h"
#include "ResourceManager/CImage.h"
#include "Utils/CRand.h"
#include "Utils/CSingletonCleaner.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kScratch = fs::temp_directory_path() / "quillmoor-bench-generator";

void Generate(benchmark::State& state, bool cold)
{
    const int level = static_cast<int>(state.range(0));
    CRandomMapGenerator* gen = CRandomMapGenerator::GetSingleton();
    gen->SetGeneratedTilesDir((kScratch / "tiles").string());
    const std::string path = (kScratch / "level.xml").string();
    srand(1);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            fs::remove_all(kScratch / "tiles");
            state.ResumeTiming();
        }
        if (!gen->GenerateRandomMap(path, Map::CMapManager::DescribeLevel(level)))
            state.SkipWithError(gen->GetLastError().c_str());
    }
    state.SetLabel(level == 9 ? "boss arena" : level == 27 ? "final arena" : "ordinary");
}

void BM_LevelWarmTiles(benchmark::State& state) { Generate(state, false); }
void BM_LevelColdTiles(benchmark::State& state) { Generate(state, true); }
BENCHMARK(BM_LevelWarmTiles)->Arg(3)->Arg(9)->Arg(27)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelColdTiles)->Arg(3)->Arg(9)->Arg(27)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    fs::current_path(QUILLMOOR_SOURCE_DIR);
    CGame::dontLoadWindowHack = true;
    System::Resource::CImage::dontLoadDataHack = true;
    // The step timers' lines would drown the figures.
    if (!getenv("BENCH_GENERATOR_VERBOSE") && !freopen("/dev/null", "w", stderr))
        return 1;
    CSingletonCleaner cleaner;
    CRand::GetSingleton();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::error_code ignored;
    fs::remove_all(kScratch, ignored);
    return 0;
}
