/*
 * Drives music streams from the frame callback: each frame checks whether the current track is
 * near its end, moves on through the play order if so, then advances the cross-fade. mOrder holds
 * indices into mSongs and mPosition is an index into mOrder, so a song is reached through both.
 * The current and the previous track are the two sides of a fade, and mFadeLeft above zero means
 * one is running.
 */
#include "Audio/CMusicPlayer.h"

#include "Audio/CPlayList.h"
#include "Audio/OpenALErrors.h"
#include "ResourceManager/CMusic.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Audio {

CMusicPlayer::CMusicPlayer()
    : mPosition(0),
      mFadeLeft(0.0f),
      mRandom(true),
      mVolume(1.0f),
      mCurrent(nullptr),
      mPrevious(nullptr),
      mSilent(false)
{
    mListening.ListenToFrames(this);
    fprintf(stderr, "CMusicPlayer::CMusicPlayer()\n");
}

CMusicPlayer::~CMusicPlayer()
{
    fprintf(stderr, "CMusicPlayer::~CMusicPlayer()\n");
}

void CMusicPlayer::SetVolume(CMusic* music, float level)
{
    music->GetStream().setVolume(level);
}

void CMusicPlayer::Restart(CMusic* music)
{
    // An older error is dropped first, so that one reported below belongs to this start.
    ClearOpenALError();
    music->GetStream().stop();
    music->GetStream().play();
    ReportOpenALError("CMusicPlayer::Play", music->mName);
}

void CMusicPlayer::Play(CMusic* music)
{
    // Silent, no track becomes current, so no step reads a stream either.
    if (!music || mSilent || !music->HasStream())
        return;
    if (music == mCurrent) {
        mPrevious = mCurrent;
        Restart(mCurrent);
        return;
    }
    // A track still fading out from an earlier switch is stopped here, before its pointer is
    // overwritten and the fade loses hold of it.
    if (mPrevious)
        mPrevious->GetStream().stop();
    mPrevious = mCurrent;
    mCurrent = music;
    Restart(mCurrent);
    if (mPrevious) {
        mFadeLeft = kFadeTime;
        SetVolume(mCurrent, 0.0f);
    } else {
        mFadeLeft = 0.0f;
        SetVolume(mCurrent, 100.0f * mVolume);
    }
}

void CMusicPlayer::StopAll()
{
    for (CMusic* music : {mPrevious, mCurrent})
        if (music)
            music->GetStream().stop();
    mPrevious = mCurrent = nullptr;
    mFadeLeft = 0.0f;
    mPosition = 0;
    mSongs.clear();
    mOrder.clear();
}

void CMusicPlayer::SetPlayList(const CPlayList& list)
{
    // An empty list changes nothing: the present music and order go on, and mOrder[0] below is
    // sure to exist.
    if (list.mSongs.empty())
        return;
    mSongs = list.mSongs;
    mRandom = list.mRandom;
    mOrder.clear();
    for (size_t i = 0; i < mSongs.size(); ++i)
        mOrder.push_back(static_cast<int32_t>(i));
    if (mRandom)
        Shuffle();
    mPosition = 0;
    Play(mSongs[mOrder[0]]);
}

void CMusicPlayer::SetMusicVolume(float volume)
{
    // Heard at once on the current track; during a fade the next step recomputes both levels from
    // mVolume.
    mVolume = volume;
    if (mCurrent)
        SetVolume(mCurrent, 100.0f * volume);
}

void CMusicPlayer::Shuffle()
{
    // Each entry swaps with a random one at or before it: for three entries, i = 1 picks from 2
    // places and i = 2 from 3.
    for (size_t i = 1; i < mOrder.size(); ++i)
        std::swap(mOrder[i], mOrder[static_cast<size_t>(rand()) % (i + 1)]);
}

void CMusicPlayer::FrameStarted(float step)
{
    // A track started without a playlist has an empty order and simply plays out; SwitchToNext
    // would index an empty vector.
    if (CurrentIsEnding() && !mOrder.empty())
        SwitchToNext();
    StepFade(step);
}

// A length that is not a number never counts as ending.
bool CMusicPlayer::CurrentIsEnding() const
{
    if (!mCurrent)
        return false;
    sf::Music& stream = mCurrent->GetStream();
    const float left = stream.getDuration().asSeconds() - stream.getPlayingOffset().asSeconds();
    // With a track of 180 seconds this turns true at 177, which leaves just the fade's length to
    // play.
    return !std::isnan(left) && left <= kFadeTime;
}

void CMusicPlayer::SwitchToNext()
{
    // With four songs, position 3 steps to 4 and wraps to 0. The shuffle comes before Play, so the
    // new round starts with the new order.
    ++mPosition;
    if (mPosition >= mOrder.size()) {
        mPosition = 0;
        if (mRandom && mOrder.size() >= 2)
            Shuffle();
    }
    Play(mSongs[static_cast<size_t>(mOrder[mPosition])]);
}

void CMusicPlayer::StepFade(float step)
{
    if (!(mFadeLeft > 0.0f))
        return;
    mFadeLeft -= step;
    // The last step may overshoot zero, so the final volume is set exactly instead of by the
    // formula below.
    if (mFadeLeft <= 0.0f) {
        mFadeLeft = 0.0f;
        SetVolume(mCurrent, 100.0f * mVolume);
        if (mPrevious)
            mPrevious->GetStream().stop();
        return;
    }
    // The two levels are linear and add up to the full volume: with 1 of 3 seconds left at mVolume
    // 1, the old track is at 33.3 and the new at 66.7.
    if (mPrevious)
        SetVolume(mPrevious, 100.0f * mVolume * mFadeLeft / kFadeTime);
    SetVolume(mCurrent, 100.0f * mVolume * (1.0f - mFadeLeft / kFadeTime));
}

}  // namespace Audio
