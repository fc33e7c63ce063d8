// Reads arbitrary bytes as an ".anims" file and plays what it defined.
#include "Rendering/Animations/CAnimationManager.h"
#include "WorldFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WorldFuzz::Start();
    CAnimationManager* animations = CAnimationManager::GetSingleton();
    animations->ReadFromFile(WorldFuzz::WriteInput(data, size, ".anims"));
    // Names the fuzzer is likely to have made; a missing one is a null animation.
    for (const char* name : {"a", "x", "walk"}) {
        if (SAnimationState* state = animations->CreateAnimationState(name)) {
            animations->FrameStarted(0.25f);
            animations->DestroyAnimationState(state);
        }
    }
    return 0;
}
