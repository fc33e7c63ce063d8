/*
 * Checks how the sound player reads its description file, limits how many sounds play at once,
 * reclaims finished ones and places them around the camera. A test first writes the descriptions,
 * then builds the player, which reads them in its constructor, and only then plays tones fetched
 * from the cache. Results are read from the player's list of sources and from the count each group
 * keeps. Sources are given back in FrameStarted, so a test that never steps the player sees its
 * plays add up. The stereo option and the camera are singletons shared with other tests.
 */
#include "Audio/CSoundPlayer.h"

#include "../Support/StderrCapture.h"
#include "AudioTestSupport.h"
#include "CGameOptions.h"
#include "Rendering/CCamera.h"
#include "ResourceManager/CSound.h"

#include <SFML/Audio/Sound.hpp>
#include <chrono>
#include <memory>
#include <thread>

using Audio::CSoundPlayer;
using System::Resource::CSound;

namespace {

class CSoundPlayerTest : public AudioTest
{
protected:
    CSoundPlayerTest()
    {
        // Set before each test and restored after it, since one test switches the shared option to
        // mono.
        CGameOptions::GetSingleton()->mStereo = true;
        // Made before any capture: its first-use lines are not the test's.
        Quietly([&] { CCamera::GetSingleton(); });
    }
    ~CSoundPlayerTest() override
    {
        mPlayer.reset();
        CGameOptions::GetSingleton()->mStereo = true;
    }

    // The player reads the descriptions written so far.
    CSoundPlayer& MakePlayer()
    {
        Quietly([&] { mPlayer.reset(new CSoundPlayer()); });
        return *mPlayer;
    }

    // Two seconds by default, long enough that a burst of plays overlaps. The tone is written
    // first because the cache loads it from that path.
    CSound* Sound(const std::string& path, float seconds = 2.0f)
    {
        WriteTone(path, seconds);
        return mCache->GetSound(path);
    }

    // An unknown name yields index 0, so a misspelt group would silently report the count of
    // "empty" instead of failing.
    int Playing(const std::string& group) const
    {
        return mPlayer->GetGroups()[mPlayer->GetSoundGroupId(group)].mPlaying;
    }

    std::unique_ptr<CSoundPlayer> mPlayer;
};

TEST_F(CSoundPlayerTest, ReadsGroupsAndDescriptions)
{
    // The first sound names its groups before they are declared, with a double space between two
    // of them and one that never appears. It must still come out as 3, 1, 0: indices follow the
    // order of the group elements, the extra space adds no entry, and the unknown name falls back
    // to "empty".
    WriteDescriptions("<sound path='a.wav' groups='later  gui nowhere'/>\n"
                      "<group name='gui' playedSoundsLimit='3'/>\n"
                      "<group name='nolimit'/>\n"
                      "<group name='later' playedSoundsLimit='7'/>\n"
                      "<sound path='b.wav' groups='gui'/>\n"
                      "<sound path='b.wav' groups='empty nolimit'/>\n"
                      "<sound path='c.wav' groups=''/>\n");
    CSoundPlayer& player = MakePlayer();

    // group | index | limit
    const std::tuple<const char*, uint32_t, uint32_t> groups[] = {
        {"empty", 0, 10}, {"gui", 1, 3}, {"nolimit", 2, 0}, {"later", 3, 7}};
    ASSERT_EQ(player.GetGroups().size(), 4u);
    for (const auto& [name, index, limit] : groups) {
        EXPECT_EQ(player.GetSoundGroupId(name), index) << name;
        EXPECT_EQ(player.GetGroups()[index].mLimit, limit) << name;
        EXPECT_EQ(player.GetGroups()[index].mPlaying, 0) << name;
    }
    // Index 0 is both the built-in group and the answer for an unknown name, so callers cannot
    // tell the two apart.
    EXPECT_EQ(player.GetSoundGroupId("nowhere"), 0u);

    // path | groups (the later element of a path replaces the earlier)
    const std::pair<const char*, std::vector<uint32_t>> descs[] = {
        {"a.wav", {3, 1, 0}}, {"b.wav", {0, 2}}, {"c.wav", {}}};
    // b.wav shows replacement, not merging: its first element gave group 1, and only 0 and 2
    // remain. c.wav has an empty attribute and ends up in no group at all, not in "empty".
    for (const auto& [path, indices] : descs) {
        const Audio::SSoundDesc* desc = player.FindDescription(path);
        ASSERT_NE(desc, nullptr) << path;
        EXPECT_EQ(desc->mPath, path);
        EXPECT_EQ(desc->mGroups, indices) << path;
    }
}

TEST_F(CSoundPlayerTest, MissingDescriptionFileLeavesOnlyTheBuiltInGroupAndPlaysNothing)
{
    // No descriptions were written, so even a sound that loads well has no description and is not
    // played.
    CSoundPlayer& player = MakePlayer();
    ASSERT_EQ(player.GetGroups().size(), 1u);
    EXPECT_EQ(player.GetGroups()[0].mName, "empty");
    player.Play(Sound("data/sounds/a.wav"), sf::Vector2f(0.0f, 0.0f));
    EXPECT_TRUE(player.GetSources().empty());
}

TEST_F(CSoundPlayerTest, UndescribedOrNullSoundsPlaySilentlyNothing)
{
    WriteDescriptions("<sound path='data/sounds/a.wav'/>\n");
    CSoundPlayer& player = MakePlayer();
    // This sound exists and loads; only the description is lacking. The refusal prints nothing,
    // makes no source and leaves the sound's last start time as it was.
    CSound* other = Sound("data/sounds/other.wav");
    StderrCapture captured;
    player.Play(nullptr, sf::Vector2f(0.0f, 0.0f));
    player.Play(other, sf::Vector2f(0.0f, 0.0f));
    EXPECT_EQ(captured.Take(), "");
    EXPECT_TRUE(player.GetSources().empty());
    EXPECT_FLOAT_EQ(other->mLastStart, -6000.0f);
}

TEST_F(CSoundPlayerTest, GroupLimits)
{
    WriteDescriptions("<group name='never'/>\n"
                      "<group name='two' playedSoundsLimit='2'/>\n"
                      "<group name='three' playedSoundsLimit='3'/>\n"
                      "<sound path='data/sounds/never.wav' groups='never'/>\n"
                      "<sound path='data/sounds/stray.wav' groups='undeclared'/>\n"
                      "<sound path='data/sounds/two.wav' groups='two'/>\n"
                      "<sound path='data/sounds/both.wav' groups='three two'/>\n");
    CSoundPlayer& player = MakePlayer();
    const sf::Vector2f at(0.0f, 0.0f);

    // A limit of 0 means never, not unlimited.
    player.Play(Sound("data/sounds/never.wav"), at);
    EXPECT_EQ(Playing("never"), 0);

    // An undeclared group counts against "empty": ten at once, the eleventh dropped.
    CSound* stray = Sound("data/sounds/stray.wav");
    // "empty" has a limit of 10 without being declared in the file.
    for (int i = 0; i < 11; ++i)
        player.Play(stray, at);
    EXPECT_EQ(Playing("empty"), 10);

    // A sound in two groups needs room in both and counts in both.
    player.Play(Sound("data/sounds/two.wav"), at);
    CSound* both = Sound("data/sounds/both.wav");
    // "two" already holds one sound, so this play fills it to 2 of 2 while "three" goes to 1 of 3.
    player.Play(both, at);
    EXPECT_EQ(Playing("two"), 2);
    EXPECT_EQ(Playing("three"), 1);
    // "two" is full, so the play is dropped although "three" has room. The count of "three" must
    // stay at 1: room is needed in every group before any of them is counted up.
    player.Play(both, at);
    EXPECT_EQ(Playing("two"), 2);
    EXPECT_EQ(Playing("three"), 1);
    // Ten of stray, one of two and one of both; a sound counted in two groups is still a single
    // source.
    EXPECT_EQ(player.GetSources().size(), 12u);
}

TEST_F(CSoundPlayerTest, SoundWithoutGroupsIsNeverLimited)
{
    WriteDescriptions("<sound path='data/sounds/free.wav' groups=''/>\n");
    CSoundPlayer& player = MakePlayer();
    CSound* free = Sound("data/sounds/free.wav");
    // Thirty plays are well past the 10 that "empty" would allow, which shows that a sound without
    // groups does not fall back to it.
    for (int i = 0; i < 30; ++i)
        player.Play(free, sf::Vector2f(0.0f, 0.0f));
    EXPECT_EQ(player.GetSources().size(), 30u);
    EXPECT_EQ(Playing("empty"), 0);
}

TEST_F(CSoundPlayerTest, ManySoundsAtOnceStopAtTheVoiceLimitWithAWarning)
{
    WriteDescriptions("<sound path='data/sounds/free.wav' groups=''/>\n");
    CSoundPlayer& player = MakePlayer();
    CSound* free = Sound("data/sounds/free.wav");
    const std::string err = StderrOf([&] {
        // With no group to limit them, these plays are held back only by the cap on sources, and
        // the 50 beyond it are dropped with one warning each.
        for (size_t i = 0; i < CSoundPlayer::kMaxSources + 50; ++i)
            player.Play(free, sf::Vector2f(0.0f, 0.0f));
    });
    EXPECT_EQ(player.GetSources().size(), CSoundPlayer::kMaxSources);
    EXPECT_EQ(CountOf(err, "`data/sounds/free.wav' is not played"), 50);
    // Being in the list is not enough: each source kept must really be playing in the audio
    // library.
    for (const Audio::SSoundSource& source : player.GetSources())
        EXPECT_EQ(source.mSound->getStatus(), sf::Sound::Playing);
}

TEST_F(CSoundPlayerTest, FinishedSoundsAreReclaimedInEveryPauseVariant)
{
    WriteDescriptions("<group name='one' playedSoundsLimit='1'/>\n"
                      "<sound path='data/sounds/blip.wav' groups='one'/>\n");
    CSoundPlayer& player = MakePlayer();
    // Finished sounds are given back in the frame step, so the player has to be stepped in these
    // states too, or a group could stay full.
    for (EPauseVariant variant : {EPV_PAUSED, EPV_CONSOLE, EPV_FROZEN, EPV_PAUSE_MENU, EPV_LOADING})
        EXPECT_TRUE(player.FramesDuringPause(variant));

    CSound* blip = Sound("data/sounds/blip.wav", 0.05f);
    player.Play(blip, sf::Vector2f(0.0f, 0.0f));
    // Moves the player's clock to 0.025, so that a second start would be visible in the start
    // time.
    player.FrameStarted(0.025f);
    player.Play(blip, sf::Vector2f(0.0f, 0.0f));
    // The group's limit of 1 is used up, so the second play is dropped and the time of the first,
    // 0, stays.
    EXPECT_FLOAT_EQ(blip->mLastStart, 0.0f);
    ASSERT_EQ(player.GetSources().size(), 1u);

    // The tone ends in real time, not by the seconds handed to FrameStarted, so the loop has to
    // sleep. It leaves as soon as the source is reclaimed and gives up after about 2 seconds.
    for (int i = 0; i < 100 && !player.GetSources().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        player.FrameStarted(0.025f);
    }
    EXPECT_TRUE(player.GetSources().empty());
    EXPECT_EQ(Playing("one"), 0);
    // With the group's count back at 0 the same sound may start again, now with a later start
    // time.
    player.Play(blip, sf::Vector2f(0.0f, 0.0f));
    EXPECT_EQ(player.GetSources().size(), 1u);
    EXPECT_GT(blip->mLastStart, 0.0f);
}

TEST_F(CSoundPlayerTest, PlacesSoundsRelativeToTheCameraCentre)
{
    WriteDescriptions("<sound path='data/sounds/a.wav'/>\n");
    CSoundPlayer& player = MakePlayer();
    player.mVolume = 0.8f;
    CSound* sound = Sound("data/sounds/a.wav");
    // Sounds are placed relative to this point, so the test works from wherever the camera stands.
    const sf::Vector2f centre = CCamera::GetSingleton()->GetPositionInGame();

    // In stereo the sound stands at a fifth of its offset, at the player's volume.
    player.Play(sound, centre);
    // An offset of (10, -5) divided by 5 gives the position (2, -1) checked below.
    player.Play(sound, centre + sf::Vector2f(10.0f, -5.0f));
    ASSERT_EQ(player.GetSources().size(), 2u);
    EXPECT_EQ(player.GetSources()[0].mSound->getPosition(), sf::Vector3f(0.0f, 0.0f, 0.0f));
    const sf::Vector3f placed = player.GetSources()[1].mSound->getPosition();
    EXPECT_NEAR(placed.x, 2.0f, 1e-4f);
    EXPECT_NEAR(placed.y, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(player.GetSources()[1].mSound->getVolume(), 80.0f);

    // In mono distance softens it: 1000 map units away, half the volume.
    CGameOptions::GetSingleton()->mStereo = false;
    // The offset (600, 800) is exactly 1000 units long, so the second sound drops from 80 to 40,
    // while the first, at the centre, keeps the full 80.
    player.Play(sound, centre);
    player.Play(sound, centre + sf::Vector2f(600.0f, 800.0f));
    ASSERT_EQ(player.GetSources().size(), 4u);
    // New sources go to the end of the list, so the two mono sounds are at 2 and 3, behind the
    // stereo ones.
    EXPECT_NEAR(player.GetSources()[2].mSound->getVolume(), 80.0f, 1e-3f);
    EXPECT_NEAR(player.GetSources()[3].mSound->getVolume(), 40.0f, 1e-3f);
    // Mono expresses distance by volume alone; the sound itself stays at the origin.
    EXPECT_EQ(player.GetSources()[3].mSound->getPosition(), sf::Vector3f(0.0f, 0.0f, 0.0f));
}

}  // namespace
