// What the sound description file says of one sound file: the groups it counts
// in. Held by the sound player, keyed by the sound's path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Audio {

struct SSoundDesc
{
    std::string mPath;
    std::vector<uint32_t> mGroups;  // indices into the player's groups, in file order
};

}  // namespace Audio
