/*
 * Sets up the game's singletons once per process and puts each fuzz input into a file for readers
 * that take a path. The cleaner pointer doubles as the mark that Start has already run.
 */
#include "WorldFuzz.h"

#include "CGame.h"
#include "Map/CMapManager.h"
#include "ResourceManager/CImage.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "Utils/CSingletonCleaner.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace WorldFuzz {

namespace {
CSingletonCleaner* gCleaner = nullptr;
}

void Start()
{
    if (gCleaner)
        return;
    std::filesystem::current_path(QUILLMOOR_SOURCE_DIR);
    CGame::dontLoadWindowHack = true;
    System::Resource::CImage::dontLoadDataHack = true;
    // Never destroyed: the fuzzer ends the process from inside a run.
    gCleaner = new CSingletonCleaner();
    Map::CMapManager::GetSingleton()->GetSceneManager()->Initialize(sf::Vector2i(32, 32));
}

std::string WriteInput(const uint8_t* data, size_t size, const std::string& suffix)
{
    // The process id keeps parallel fuzzers apart; within one process a suffix always gives the
    // same path.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("quillmoor-fuzz-" + std::to_string(getpid()) + suffix)).string();
    // The temporary stream closes as this statement ends, so the bytes are written out before the
    // path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                    static_cast<std::streamsize>(size));
    return path;
}

}  // namespace WorldFuzz
