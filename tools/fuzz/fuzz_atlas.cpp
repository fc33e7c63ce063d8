// Reads arbitrary bytes as an ".atlas" file and asks for its rectangles.
#include "ResourceManager/CImageAtlas.h"
#include "ResourceManager/CResourceManager.h"
#include "WorldFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WorldFuzz::Start();
    const std::string path = WorldFuzz::WriteInput(data, size, ".atlas");
    System::Resource::CResourceManager* cache = System::Resource::CResourceManager::GetSingleton();
    // Asks one past both ends: three rectangles give indices -1 to 3. The cast keeps the
    // comparison signed, or -1 would end the loop at once.
    if (System::Resource::CImageAtlas* atlas = cache->GetAtlas(path))
        for (int index = -1; index <= static_cast<int>(atlas->GetRects().size()); ++index)
            atlas->GetImage(index);
    // The next input reuses this path, so its cached entry is dropped.
    cache->DropResource(path);
    return 0;
}
