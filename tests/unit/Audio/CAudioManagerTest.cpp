#include "Audio/CAudioManager.h"

#include "../Support/StderrCapture.h"
#include "Audio/CPlayList.h"
#include "AudioTestSupport.h"
#include "Rendering/CCamera.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

const char* const kNoDeviceChild = "QM_NO_SOUND_DEVICE_CHILD";
const char* const kNoDeviceLine = "no sound device could be opened";

class CAudioManagerTest : public AudioTest
{
};

TEST_F(CAudioManagerTest, SoundTheCacheCannotLoadIsReportedAndSilent)
{
    StderrCapture captured;
    Audio::CAudioManager* audio = Audio::CAudioManager::GetSingleton();
    captured.Take();
    const size_t playing = audio->mSoundPlayer.GetSources().size();

    const std::string err = StderrOf([&] { audio->PlaySound("data/sounds/none.ogg", sf::Vector2f(1.0f, 2.0f)); });
    EXPECT_NE(err.find("CAudioManager::PlaySound: failed to play `data/sounds/none.ogg'\n"), std::string::npos) << err;
    EXPECT_EQ(audio->mSoundPlayer.GetSources().size(), playing);
}

// The null output is a device: nothing is silenced.
TEST_F(CAudioManagerTest, OnADeviceTheManagersPlayersPlay)
{
    WriteTone("data/music/tone.wav", 5.0f);
    WriteTone("data/sounds/tone.wav", 0.3f);
    WriteDescriptions("<sound path='data/sounds/tone.wav'/>\n");
    mScratch.Write("list.xml", "<root type='playlist'><song name='data/music/tone.wav'/></root>\n");
    Audio::CAudioManager* audio = nullptr;
    const std::string err = StderrOf([&] {
        CCamera::GetSingleton();
        audio = Audio::CAudioManager::GetSingleton();
    });
    EXPECT_EQ(err.find(kNoDeviceLine), std::string::npos) << err;
    Audio::CPlayList list(true);
    ASSERT_TRUE(list.Load(L"list.xml"));
    Quietly([&] {
        audio->mMusicPlayer.SetPlayList(list);
        audio->PlaySound("data/sounds/tone.wav", sf::Vector2f(0.0f, 0.0f));
    });
    EXPECT_NE(audio->mMusicPlayer.GetCurrent(), nullptr);
    EXPECT_EQ(audio->mSoundPlayer.GetSources().size(), 1u);
}

// The audio library reads its output choice once per process: the test runs
// itself again where the only driver named does not exist, and there sets a
// playlist, plays a sound and steps the players for a second.
TEST_F(CAudioManagerTest, WithoutASoundDeviceNothingStartsAndTheLogStaysSmall)
{
    if (const char* fixtures = std::getenv(kNoDeviceChild)) {
        std::filesystem::copy(fixtures, mScratch.Path(), std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        CCamera::GetSingleton();
        Audio::CAudioManager* audio = Audio::CAudioManager::GetSingleton();
        Audio::CPlayList list(true);
        ASSERT_TRUE(list.Load(L"list.xml"));
        audio->mMusicPlayer.SetPlayList(list);
        audio->PlaySound("data/sounds/tone.wav", sf::Vector2f(0.0f, 0.0f));
        for (int step = 0; step < 100; ++step) {
            audio->mMusicPlayer.FrameStarted(0.01f);
            audio->mSoundPlayer.FrameStarted(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(audio->mMusicPlayer.GetCurrent(), nullptr);
        EXPECT_TRUE(audio->mSoundPlayer.GetSources().empty());
        return;
    }
    const std::string executable = OwnExecutable();
    if (executable.empty())
        GTEST_SKIP() << "the test binary cannot start itself here";
    // Written here, on a device: without one the library knows no sample format to save.
    const std::string fixtures = mScratch / "fixtures";
    WriteTone(fixtures + "/data/music/tone.wav", 20.0f);
    WriteTone(fixtures + "/data/sounds/tone.wav", 0.3f);
    mScratch.Write("fixtures/data/sounds/sounds-desc.xml", "<root><sound path='data/sounds/tone.wav'/></root>\n");
    mScratch.Write("fixtures/list.xml", "<root type='playlist'><song name='data/music/tone.wav'/></root>\n");
    // A log growing without bound ends the child at 2 MB instead of filling the disk.
    const std::string command = "ulimit -f 4096; env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX " +
                                std::string(kNoDeviceChild) + "='" + fixtures + "' ALSOFT_DRIVERS=nosuchdriver timeout 120 '" +
                                executable + "' --gtest_filter=CAudioManagerTest.WithoutASoundDevice* >'" +
                                (mScratch / "child.out") + "' 2>'" + (mScratch / "child.err") + "'";
    const int status = std::system(command.c_str());
    const std::string err = ReadBytes(mScratch / "child.err");
    EXPECT_EQ(status, 0) << ReadBytes(mScratch / "child.out") << err.substr(0, 4000);
    EXPECT_LT(err.size(), 20000u) << err.substr(0, 4000);
    const auto count = [&](const std::string& text) {
        size_t said = 0;
        for (size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + 1))
            ++said;
        return said;
    };
    EXPECT_EQ(count(kNoDeviceLine), 1u) << err.substr(0, 4000);
    // The device is tried once, by the game, and nothing is made without it:
    // the audio library neither tries again nor fails a call of its own.
    EXPECT_EQ(count("Failed to open the audio device"), 0u) << err.substr(0, 4000);
    EXPECT_EQ(count("An internal OpenAL call failed"), 0u) << err.substr(0, 4000);
}

}  // namespace
