/*
 * Decodes a sound file's bytes into the sample buffer or, with no sound device, only checks that
 * they open as audio.
 */
#include "ResourceManager/CSound.h"

#include "ResourceManager/SoundDevice.h"
#include "Utils/StringUtils.h"
#include "VFS/VFSReader.h"

#include <SFML/Audio/InputSoundFile.hpp>

namespace System {
namespace Resource {

bool CSound::Load(ResourceParams& params)
{
    const std::string& name = params["name"];
    IO::VFSFile file = IO::VFSReader::GetSingleton()->GetFile(name.c_str());
    if (!file.mData)
        return false;
    const std::size_t size = static_cast<std::size_t>(file.mSize);
    if (SoundDeviceOpens()) {
        // Decoding copies the samples out, so the file's bytes may go when Load returns.
        if (!mBuffer.emplace().loadFromMemory(file.mData.get(), size))
            return false;
    } else if (!sf::InputSoundFile().openFromMemory(file.mData.get(), size)) {
        return false;
    }
    // Looked up with find, which adds no key; a missing or empty period keeps the default 0.5
    // seconds.
    ResourceParams::const_iterator period = params.find("period");
    if (period != params.end() && !period->second.empty())
        StringUtils::FromString(period->second, mPeriod);
    mFileName = name;
    return true;
}

}  // namespace Resource
}  // namespace System
