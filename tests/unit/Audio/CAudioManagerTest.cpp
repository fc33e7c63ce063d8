#include "Audio/CAudioManager.h"

#include "AudioTestSupport.h"

namespace {

class CAudioManagerTest : public AudioTest
{
};

TEST_F(CAudioManagerTest, SoundTheCacheCannotLoadIsReportedAndSilent)
{
    testing::internal::CaptureStderr();
    Audio::CAudioManager* audio = Audio::CAudioManager::GetSingleton();
    testing::internal::GetCapturedStderr();
    const size_t playing = audio->mSoundPlayer.GetSources().size();

    testing::internal::CaptureStderr();
    audio->PlaySound("data/sounds/none.ogg", sf::Vector2f(1.0f, 2.0f));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("CAudioManager::PlaySound: failed to play `data/sounds/none.ogg'\n"), std::string::npos) << err;
    EXPECT_EQ(audio->mSoundPlayer.GetSources().size(), playing);
}

}  // namespace
