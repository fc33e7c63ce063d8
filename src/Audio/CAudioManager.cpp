#include "Audio/CAudioManager.h"

#include "Audio/OpenALErrors.h"
#include "ResourceManager/CResourceManager.h"
#include "ResourceManager/CSound.h"
#include "ResourceManager/SoundDevice.h"

#include <AL/alc.h>
#include <SFML/Audio/SoundBuffer.hpp>
#include <cstdio>

namespace Audio {

CAudioManager::CAudioManager()
{
    fprintf(stderr, "CAudioManager::CAudioManager()\n");
    // Without a device every call of a sound fails, and a started stream's
    // thread retries its calls without pause: the players then start nothing
    // for the run.
    bool playing = System::Resource::SoundDeviceOpens();
    if (playing) {
        // The audio device lives while some buffer does: read its state before
        // the buffer that opened it goes away. SFML makes a context current
        // only on a device it opened.
        sf::SoundBuffer probe;
        fprintf(stderr, "OpenAL initialize: %s\n", ReadOpenALError().c_str());
        playing = alcGetCurrentContext() != nullptr;
    }
    if (!playing) {
        fprintf(stderr, "WARNING: CAudioManager: no sound device could be opened, the game runs without sound\n");
        mSoundPlayer.Silence();
        mMusicPlayer.Silence();
    }
}

void CAudioManager::Cleanup()
{
    mMusicPlayer.StopAll();
}

void CAudioManager::PlaySound(const std::string& name, sf::Vector2<float> position)
{
    System::Resource::CSound* sound = System::Resource::CResourceManager::GetSingleton()->GetSound(name);
    if (!sound) {
        fprintf(stderr, "CAudioManager::PlaySound: failed to play `%s'\n", name.c_str());
        return;
    }
    mSoundPlayer.Play(sound, position);
}

}  // namespace Audio
