// How long making the largest shipped map current takes: the file read afresh
// (the cached copy is dropped each time), its regions and sprites made, the
// scene sized and the walkability grid rebuilt. Images are found but not
// decoded, so no window is needed. Goal: at most 20 ms. Before it, the
// figures of empty maps of 300 x 300 and 1000 x 1000 tiles: the whole load and
// the walk-region build alone (over a fresh grid of the map's cells), with the
// cost per tile. Goals: the large map loads in 2 s or less, at most 1.2x the
// small one's cost per tile. The process keeps the game's allocator settings.
#include "../common/BenchFigures.h"
#include "CGame.h"
#include "LinuxPlatform.h"
#include "Map/CCell.h"
#include "Map/CDynamicRegionsGenerator.h"
#include "Map/CMapManager.h"
#include "Map/CWalkRegion.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CSingletonCleaner.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string LargestMap()
{
    std::string largest;
    std::uintmax_t size = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("data/maps")) {
        if (entry.path().extension() == ".xml" && entry.file_size() > size) {
            size = entry.file_size();
            largest = "data/maps/" + entry.path().filename().string();
        }
    }
    return largest;
}

void BM_SetLargestMap(benchmark::State& state)
{
    const std::string map = LargestMap();
    Map::CMapManager* maps = Map::CMapManager::GetSingleton();
    for (auto _ : state) {
        if (!maps->SetMap(map, true, "entry"))
            state.SkipWithError("the map did not load");
        maps->SetCurrentMapAsVisited();
        System::Resource::CResourceManager::GetSingleton()->DropResource(map);
    }
    state.SetLabel(map);
}
BENCHMARK(BM_SetLargestMap)->Unit(benchmark::kMillisecond);

// An empty map of side x side tiles, written once into the temporary directory.
std::string EmptyMap(int side)
{
    const std::string path = (fs::temp_directory_path() / ("bench_map_" + std::to_string(side) + ".xml")).string();
    if (!Map::CMapManager::GetSingleton()->SaveEmptyMap(path, sf::Vector2i(side, side)))
        return std::string();
    return path;
}

struct SMapFigures
{
    bench::CFigure load;
    bench::CFigure regions;
};

SMapFigures MeasureEmptyMap(int side, int rounds)
{
    SMapFigures figures;
    const std::string map = EmptyMap(side);
    Map::CMapManager* maps = Map::CMapManager::GetSingleton();
    for (int round = 0; round < rounds && !map.empty(); ++round) {
        const double start = bench::NowMs();
        if (!maps->SetMap(map, true, ""))
            return figures;
        figures.load.Add(bench::NowMs() - start);
        maps->SetCurrentMapAsVisited();
        System::Resource::CResourceManager::GetSingleton()->DropResource(map);
    }
    const sf::Vector2i cells(side * 4, side * 4);
    for (int round = 0; round < rounds; ++round) {
        std::vector<CCell> grid(static_cast<size_t>(cells.x) * static_cast<size_t>(cells.y));
        Map::CDynamicRegionsGenerator::Regions regions;
        const double start = bench::NowMs();
        Map::CDynamicRegionsGenerator(cells, sf::Vector2i(10, 10)).GenerateRegions(grid, regions);
        figures.regions.Add(bench::NowMs() - start);
    }
    if (!map.empty())
        fs::remove(map);
    return figures;
}

void PrintMapFigures()
{
    const SMapFigures small = MeasureEmptyMap(300, 7);
    const SMapFigures large = MeasureEmptyMap(1000, 3);
    printf("Empty maps: the whole load and the walk regions alone\n");
    bench::PrintFigure("300 x 300 tiles, load", small.load);
    bench::PrintFigure("300 x 300 tiles, walk regions alone", small.regions);
    bench::PrintFigure("1000 x 1000 tiles, load", large.load);
    bench::PrintFigure("1000 x 1000 tiles, walk regions alone", large.regions);
    const double smallTile = small.load.Median() / (300.0 * 300.0), largeTile = large.load.Median() / 1.0e6;
    printf("  per tile: %.3f us (300 x 300), %.3f us (1000 x 1000)\n", smallTile * 1000.0, largeTile * 1000.0);
    printf("  %-46s %.0f ms (goal at most 2000 ms): %s\n", "1000 x 1000 load, median", large.load.Median(),
           large.load.Median() <= 2000.0 ? "met" : "NOT MET");
    if (smallTile > 0)
        bench::PrintRatio("cost per tile, 1000 x 1000 against 300 x 300", largeTile / smallTile, 1.2);
    fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    fs::current_path(QUILLMOOR_SOURCE_DIR);
    CGame::dontLoadWindowHack = true;
    System::Resource::CImage::dontLoadDataHack = true;
    // The loaders' lines would drown the figures.
    if (!getenv("BENCH_MAP_VERBOSE") && !freopen("/dev/null", "w", stderr))
        return 1;
    KeepFrameMemoryMapped();
    CSingletonCleaner cleaner;
    PrintMapFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
