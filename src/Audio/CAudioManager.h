// The audio manager. For now it only exists; the sound and music players come with audio.
#pragma once

#include "Utils/CSingleton.h"

namespace Audio {

class CAudioManager : public CSingleton<CAudioManager>
{
public:
    CAudioManager();
};

}  // namespace Audio
