// Reads arbitrary bytes as a map file and writes what was read back out.
#include "Map/CMap.h"
#include "ResourceManager/CResourceManager.h"
#include "WorldFuzz.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WorldFuzz::Start();
    const std::string path = WorldFuzz::WriteInput(data, size, ".xml");
    System::Resource::CResourceManager* cache = System::Resource::CResourceManager::GetSingleton();
    if (Map::CMap* map = cache->GetMap(path)) {
        std::ostringstream out;
        map->Serialize(out);
    }
    cache->DropResource(path);
    return 0;
}
