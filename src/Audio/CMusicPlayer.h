// Plays a playlist's tracks one after another, switching three seconds before
// a track ends and cross-fading the two over those seconds; a shuffled list is
// reshuffled at every wrap. Owned by the audio manager; the tracks belong to
// the resource cache, which never drops them.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"

#include <cstdint>
#include <vector>

namespace System {
namespace Resource {
class CMusic;
}
}  // namespace System

namespace Audio {

class CPlayList;

class CMusicPlayer : public IFrameListener
{
public:
    typedef System::Resource::CMusic CMusic;

    CMusicPlayer();
    ~CMusicPlayer() override;
    CMusicPlayer(const CMusicPlayer&) = delete;
    CMusicPlayer& operator=(const CMusicPlayer&) = delete;

    // Does nothing once silenced.
    void Play(CMusic* music);
    // Both tracks stop, so no stream still plays when the audio device closes at exit.
    void StopAll();
    void SetPlayList(const CPlayList& list);
    void SetMusicVolume(float volume);
    float GetMusicVolume() const { return mVolume; }
    void Shuffle();
    // For a run without a sound device: no track is started from now on.
    void Silence() { mSilent = true; }

    void FrameStarted(float step) override;
    bool FramesDuringPause(EPauseVariant) override { return true; }

    CMusic* GetCurrent() const { return mCurrent; }
    CMusic* GetPrevious() const { return mPrevious; }
    float GetFadeLeft() const { return mFadeLeft; }
    uint32_t GetPosition() const { return mPosition; }
    const std::vector<int32_t>& GetPlayOrder() const { return mOrder; }

    // Seconds of cross-fade, and how long before its end a track is left.
    static constexpr float kFadeTime = 3.0f;

private:
    bool CurrentIsEnding() const;
    void SwitchToNext();
    void StepFade(float step);
    static void SetVolume(CMusic* music, float level);
    // Rewound and started from its beginning.
    static void Restart(CMusic* music);

    uint32_t mPosition;
    float mFadeLeft;
    std::vector<CMusic*> mSongs;
    bool mRandom;
    float mVolume;
    CMusic* mCurrent;
    CMusic* mPrevious;
    std::vector<int32_t> mOrder;
    bool mSilent;
    CListenerRegistration mListening;
};

}  // namespace Audio
