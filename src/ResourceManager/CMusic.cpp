#include "ResourceManager/CMusic.h"

#include "ResourceManager/SoundDevice.h"
#include "Utils/DataPaths.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <SFML/Audio/InputSoundFile.hpp>

namespace System {
namespace Resource {

namespace {

// The stream's scale is 0 to 100. The default volume "100" times 100 would ask
// for a hundredfold gain, so the level is kept inside the scale.
float StreamVolume(const std::string& fraction)
{
    float volume = 0.0f;
    StringUtils::FromString(fraction, volume);
    const float level = 100.0f * volume;
    if (!(level > 0.0f))
        return 0.0f;
    return level < 100.0f ? level : 100.0f;
}

}  // namespace

bool CMusic::Load(ResourceParams& params)
{
    const bool device = SoundDeviceOpens();
    bool opened = false;
    for (const std::string& path : DataPaths::Candidates(params["name"])) {
        // The stream opens the file by name and would wait on a FIFO.
        if (FileUtils::RefuseNotRegular(path))
            continue;
        if ((opened = device ? mMusic.emplace().openFromFile(path) : sf::InputSoundFile().openFromFile(path)))
            break;
    }
    if (!opened) {
        mMusic.reset();
        return false;
    }
    mName = params["name"];
    if (params.find("volume") == params.end())
        params["volume"] = "100";
    if (!mMusic)
        return true;
    mMusic->setVolume(StreamVolume(params["volume"]));
    ResourceParams::const_iterator loop = params.find("loop");
    mMusic->setLoop(loop != params.end() && loop->second == "true");
    return true;
}

}  // namespace Resource
}  // namespace System
