// Reads arbitrary bytes as an object template (monster, lair, bullet and
// every other kind, by the root type), as an ability and as an ability tree.
#include "Logic/Abilities/CAbilityTree.h"
#include "ResourceManager/CResourceManager.h"
#include "WorldFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WorldFuzz::Start();
    const std::string path = WorldFuzz::WriteInput(data, size, ".xml");
    System::Resource::CResourceManager* cache = System::Resource::CResourceManager::GetSingleton();
    cache->GetPhysicalTemplate(path);
    cache->DropResource(path);
    cache->GetAbility(path);
    cache->DropResource(path);
    CAbilityTree tree;
    tree.Load(path);
    return 0;
}
