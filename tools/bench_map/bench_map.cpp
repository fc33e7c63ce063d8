// How long making the largest shipped map current takes: the file read afresh
// (the cached copy is dropped each time), its regions and sprites made, the
// scene sized and the walkability grid rebuilt. Images are found but not
// decoded, so no window is needed. Goal: at most 20 ms. Beside it, empty maps
// of 256 x 256 and 1024 x 1024 tiles show that loading grows with the map's
// area and no faster.
#include "CGame.h"
#include "Map/CMapManager.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CSingletonCleaner.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

void BM_SetEmptyMap(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const std::string map = EmptyMap(side);
    Map::CMapManager* maps = Map::CMapManager::GetSingleton();
    for (auto _ : state) {
        if (map.empty() || !maps->SetMap(map, true, ""))
            state.SkipWithError("the map did not load");
        maps->SetCurrentMapAsVisited();
        System::Resource::CResourceManager::GetSingleton()->DropResource(map);
    }
    state.SetLabel(std::to_string(side) + " x " + std::to_string(side) + " tiles");
    state.SetComplexityN(static_cast<benchmark::IterationCount>(side) * side);
    if (!map.empty())
        fs::remove(map);
}
BENCHMARK(BM_SetEmptyMap)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    fs::current_path(QUILLMOOR_SOURCE_DIR);
    CGame::dontLoadWindowHack = true;
    System::Resource::CImage::dontLoadDataHack = true;
    // The loaders' lines would drown the figures.
    if (!getenv("BENCH_MAP_VERBOSE") && !freopen("/dev/null", "w", stderr))
        return 1;
    CSingletonCleaner cleaner;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
