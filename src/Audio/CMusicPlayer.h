// Plays the current playlist. For now only the volume that the options set.
#pragma once

namespace Audio {

class CMusicPlayer
{
public:
    void SetMusicVolume(float volume) { mVolume = volume; }
    float GetMusicVolume() const { return mVolume; }

private:
    float mVolume = 1.0f;
};

}  // namespace Audio
