// How long making the largest shipped map current takes: the file read afresh
// (the cached copy is dropped each time), its regions and sprites made, the
// scene sized and the walkability grid rebuilt. Images are found but not
// decoded, so no window is needed. Goal: at most 20 ms.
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
