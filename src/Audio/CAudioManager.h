// The audio singleton: owns the sound player and the music player, which the
// options, console commands and game logic use directly, and plays sounds of
// the resource cache by file name. Lives for the run.
#pragma once

#include "Audio/CMusicPlayer.h"
#include "Audio/CSoundPlayer.h"
#include "Utils/CSingleton.h"

#include <SFML/System/Vector2.hpp>
#include <string>

namespace Audio {

class CAudioManager : public CSingleton<CAudioManager>
{
public:
    CAudioManager();
    // At the end of the run: the music stops before the audio device goes.
    void Cleanup() override;

    // Position in map units; a name the cache cannot load is reported.
    void PlaySound(const std::string& name, sf::Vector2<float> position);

    CSoundPlayer mSoundPlayer;
    CMusicPlayer mMusicPlayer;
};

}  // namespace Audio
