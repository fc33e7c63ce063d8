#include "Audio/CAudioManager.h"

#include "../Support/StderrCapture.h"
#include "AudioTestSupport.h"

namespace {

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

}  // namespace
