// A named sound group: how many of its sounds play now, and how many may. Held
// by value in the sound player's group list.
#pragma once

#include <cstdint>
#include <string>

namespace Audio {

struct SSoundGroup
{
    std::string mName;
    int32_t mPlaying = 0;
    uint32_t mLimit = 0;  // 0: none of the group's sounds ever plays
};

}  // namespace Audio
