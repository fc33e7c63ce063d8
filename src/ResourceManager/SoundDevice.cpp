/*
 * Opening with null tries the default device, which is closed again at once, leaving only a yes or
 * no.
 */
#include "ResourceManager/SoundDevice.h"

#include <AL/alc.h>

namespace System {
namespace Resource {

bool SoundDeviceOpens()
{
    static const bool sOpens = [] {
        ALCdevice* device = alcOpenDevice(nullptr);
        if (device)
            alcCloseDevice(device);
        return device != nullptr;
    }();
    return sOpens;
}

}  // namespace Resource
}  // namespace System
