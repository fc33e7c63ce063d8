// How long making the largest shipped map current takes: the file read afresh
// (the cached copy is dropped each time), its regions and sprites made, the
// scene sized and the walkability grid rebuilt. Images are found but not
// decoded, so no window is needed. Goal: at most 20 ms. Before it, the
// figures of empty maps of 300 x 300 and 1000 x 1000 tiles. First the first
// load of a fresh process, as a player's game has it: this program again as a
// child per sample, its wall and CPU time. Goals on their medians: the large
// map loads in 2 s or less, at most 1.2x the small one's cost per tile. Then
// the loads repeated in one process and the walk-region build alone (over a
// fresh grid of the map's cells), for comparison. Every process keeps the
// game's allocator settings.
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
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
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

double CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The child's workload: the process's first load of the map, its wall time a
// sample and its CPU time in microseconds after "cpu-us".
int FirstLoad(const std::string& map)
{
    Map::CMapManager* maps = Map::CMapManager::GetSingleton();
    System::Resource::CResourceManager::GetSingleton();
    const double cpu = CpuMs(), start = bench::NowMs();
    if (!maps->SetMap(map, true, ""))
        return 1;
    const double wall = bench::NowMs() - start;
    printf("cpu-us %ld\n", static_cast<long>((CpuMs() - cpu) * 1000.0));
    bench::PrintSample(wall);
    return 0;
}

struct SFirstLoads
{
    bench::CFigure wall;
    bench::CFigure cpu;
};

SFirstLoads MeasureFirstLoads(int side, int processes)
{
    SFirstLoads figures;
    const std::string map = EmptyMap(side);
    for (int i = 0; i < processes && !map.empty(); ++i) {
        std::string printed;
        const std::vector<double> samples = bench::RunChild({"--child", "first-load", map}, {}, &printed);
        if (samples.size() != 1)
            break;
        figures.wall.Add(samples[0]);
        figures.cpu.Add(bench::PrintedValue(printed, "cpu-us") / 1000.0);
    }
    if (!map.empty())
        fs::remove(map);
    return figures;
}

void PrintMapFigures()
{
    const SFirstLoads smallFirst = MeasureFirstLoads(300, 5);
    const SFirstLoads largeFirst = MeasureFirstLoads(1000, 3);
    printf("Empty maps: the first load of a fresh process, one sample per process\n");
    bench::PrintFigure("300 x 300 tiles, first load", smallFirst.wall);
    bench::PrintFigure("300 x 300 tiles, first load, CPU", smallFirst.cpu);
    bench::PrintFigure("1000 x 1000 tiles, first load", largeFirst.wall);
    bench::PrintFigure("1000 x 1000 tiles, first load, CPU", largeFirst.cpu);
    const double smallFirstTile = smallFirst.wall.Median() / (300.0 * 300.0);
    const double largeFirstTile = largeFirst.wall.Median() / 1.0e6;
    printf("  per tile: %.3f us (300 x 300), %.3f us (1000 x 1000)\n", smallFirstTile * 1000.0,
           largeFirstTile * 1000.0);
    const bool met = !largeFirst.wall.Empty() && largeFirst.wall.Median() <= 2000.0;
    printf("  %-46s %.0f ms (goal at most 2000 ms): %s\n", "1000 x 1000 first load, median",
           largeFirst.wall.Median(), met ? "met" : "NOT MET");
    if (smallFirstTile > 0)
        bench::PrintRatio("cost per tile, 1000 x 1000 against 300 x 300", largeFirstTile / smallFirstTile, 1.2);

    const SMapFigures small = MeasureEmptyMap(300, 7);
    const SMapFigures large = MeasureEmptyMap(1000, 3);
    printf("Empty maps: loads repeated in one process, and the walk regions alone\n");
    bench::PrintFigure("300 x 300 tiles, load", small.load);
    bench::PrintFigure("300 x 300 tiles, walk regions alone", small.regions);
    bench::PrintFigure("1000 x 1000 tiles, load", large.load);
    bench::PrintFigure("1000 x 1000 tiles, walk regions alone", large.regions);
    const double smallTile = small.load.Median() / (300.0 * 300.0), largeTile = large.load.Median() / 1.0e6;
    printf("  per tile: %.3f us (300 x 300), %.3f us (1000 x 1000)\n", smallTile * 1000.0, largeTile * 1000.0);
    if (smallTile > 0)
        printf("  %-46s %.2fx\n", "cost per tile, 1000 x 1000 against 300 x 300", largeTile / smallTile);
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
    if (bench::IsChild(argc, argv))
        return argc >= 4 && strcmp(argv[2], "first-load") == 0 ? FirstLoad(argv[3]) : 1;
    PrintMapFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
