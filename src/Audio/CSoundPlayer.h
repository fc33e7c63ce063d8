// Plays sound effects at map positions: only the files the description file
// names, each within the limits of its groups, placed or softened relative to
// the camera. Owned by the audio manager; owns the sounds now playing.
#pragma once

#include "Audio/SSoundDesc.h"
#include "Audio/SSoundGroup.h"
#include "Audio/SSoundSource.h"
#include "CListenerRegistration.h"
#include "IFrameListener.h"

#include <SFML/System/Vector2.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace System {
namespace Resource {
class CSound;
}
}  // namespace System

namespace Audio {

class CSoundPlayer : public IFrameListener
{
public:
    // The description file comes from the working directory (or the mod's copy).
    CSoundPlayer();
    ~CSoundPlayer() override;
    CSoundPlayer(const CSoundPlayer&) = delete;
    CSoundPlayer& operator=(const CSoundPlayer&) = delete;

    // Position in map units. Whether it started is not reported; once
    // silenced, nothing starts.
    void Play(System::Resource::CSound* sound, sf::Vector2<float> position);
    uint32_t GetSoundGroupId(const std::string& name) const;

    // Reclaims the sounds that have finished.
    void FrameStarted(float step) override;
    bool FramesDuringPause(EPauseVariant) override { return true; }

    const std::vector<SSoundGroup>& GetGroups() const { return mGroups; }
    const std::vector<SSoundSource>& GetSources() const { return mSources; }
    const SSoundDesc* FindDescription(const std::string& path) const;
    // For a run without a sound device.
    void Silence() { mSilent = true; }

    float mVolume;  // 1 is full volume; the options write it

    // Sounds beyond this many at once are refused: the audio library has a
    // fixed number of voices, and a sound made without one plays nothing.
    static constexpr size_t kMaxSources = 200;

private:
    void LoadDescriptions();
    bool GroupsHaveRoom(const SSoundDesc& desc) const;
    void CountIn(const SSoundDesc& desc, int32_t change);
    // Volume and position relative to the camera's centre.
    void PlaceRelativeToCamera(sf::Sound& sound, sf::Vector2<float> position) const;
    void Release(size_t index);

    float mClock;
    std::vector<SSoundGroup> mGroups;
    std::vector<SSoundSource> mSources;
    std::map<std::string, SSoundDesc> mDescs;
    bool mSilent;
    CListenerRegistration mListening;
};

}  // namespace Audio
