// The audio manager: owns the sound player and the music player, which the
// options, console commands and game logic use directly.
#pragma once

#include "Audio/CMusicPlayer.h"
#include "Audio/CSoundPlayer.h"
#include "Utils/CSingleton.h"

namespace Audio {

class CAudioManager : public CSingleton<CAudioManager>
{
public:
    CAudioManager();

    CSoundPlayer mSoundPlayer;
    CMusicPlayer mMusicPlayer;
};

}  // namespace Audio
