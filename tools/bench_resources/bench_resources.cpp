// How long --resource-check takes over the shipped data, and what a cache hit
// costs: GetImage hashes the name and looks the key up in an ordered map,
// against a std::unordered_map<std::string, ...> lookup of the same names.
// Images are found but not decoded, as under --resource-check.
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CSingletonCleaner.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;
using System::Resource::CImage;
using System::Resource::CResourceManager;

// Keeps the loaders' lines off the terminal while a benchmark runs.
class QuietStderr
{
public:
    QuietStderr() : mSaved(dup(fileno(stderr)))
    {
        fflush(stderr);
        FILE* null = fopen("/dev/null", "w");
        dup2(fileno(null), fileno(stderr));
        fclose(null);
    }
    ~QuietStderr()
    {
        fflush(stderr);
        dup2(mSaved, fileno(stderr));
        close(mSaved);
    }

private:
    int mSaved;
};

void BM_ForceLoadAllShippedData(benchmark::State& state)
{
    fs::current_path(QUILLMOOR_SOURCE_DIR);
    CImage::dontLoadDataHack = true;
    CResourceManager* cache = CResourceManager::GetSingleton();
    QuietStderr quiet;
    for (auto _ : state) {
        cache->Clear();
        cache->ForceLoadAll(false);
    }
    cache->Clear();
}

// 1024 image files with names shaped like the game's, loaded once per run.
class HitNames
{
public:
    HitNames() : mDir(fs::temp_directory_path() / ("quillmoor-bench-" + std::to_string(getpid())))
    {
        for (int i = 0; i < 1024; ++i) {
            const std::string name = "data/maps/themes/grass/tile-" + std::to_string(i) + ".png";
            fs::create_directories((mDir / name).parent_path());
            std::ofstream(mDir / name) << "bytes";
            mNames.push_back(name);
        }
    }
    ~HitNames() { fs::remove_all(mDir); }

    const std::vector<std::string>& LoadAll()
    {
        fs::current_path(mDir);
        CImage::dontLoadDataHack = true;
        CResourceManager* cache = CResourceManager::GetSingleton();
        cache->Clear();
        for (const std::string& name : mNames)
            cache->LoadImage(name, 0);
        return mNames;
    }

private:
    fs::path mDir;
    std::vector<std::string> mNames;
};

HitNames& Hits()
{
    static HitNames hits;
    return hits;
}

void BM_CacheHitGetImage(benchmark::State& state)
{
    const std::vector<std::string>& names = Hits().LoadAll();
    CResourceManager* cache = CResourceManager::GetSingleton();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(cache->GetImage(names[i++ & 1023]));
}

void BM_UnorderedMapHit(benchmark::State& state)
{
    const std::vector<std::string>& names = Hits().LoadAll();
    CResourceManager* cache = CResourceManager::GetSingleton();
    std::unordered_map<std::string, CImage*> byName;
    for (const std::string& name : names)
        byName[name] = cache->GetImage(name);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(byName.find(names[i++ & 1023])->second);
}

BENCHMARK(BM_ForceLoadAllShippedData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheHitGetImage);
BENCHMARK(BM_UnorderedMapHit);

}  // namespace

int main(int argc, char** argv)
{
    CSingletonCleaner cleaner;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
