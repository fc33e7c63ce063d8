/*
 * Checks playlist loading and the music player by stepping it by hand and reading back volume,
 * status and fade time. Songs reach the player either as a CPlayList through SetPlayList or one at
 * a time through Play; FrameStarted then moves the fade on and switches to the next song of a
 * list. The fade counts the seconds passed to FrameStarted, not real time, so three seconds of it
 * run through in an instant. Track length decides what a test sees: one-second tones are shorter
 * than the fade and count as ending at the next step, while twenty-second tones do not run out
 * during a test.
 */
#include "Audio/CMusicPlayer.h"

#include "../Support/PauseVariants.h"
#include "../Support/StderrCapture.h"
#include "Audio/CPlayList.h"
#include "AudioTestSupport.h"
#include "ResourceManager/CMusic.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

using Audio::CMusicPlayer;
using Audio::CPlayList;
using System::Resource::CMusic;

namespace {

class CMusicPlayerTest : public AudioTest
{
protected:
    CMusicPlayerTest()
    {
        Quietly([&] { mPlayer.reset(new CMusicPlayer()); });
    }
    ~CMusicPlayerTest() override { mPlayer.reset(); }

    // The file has to exist before the cache is asked for it, so the tone is written first. Asking
    // also leaves the music in the cache, which matters to tests that check what a playlist loads
    // by itself.
    CMusic* Track(const std::string& name, float seconds)
    {
        WriteTone("data/music/" + name, seconds);
        return mCache->GetMusic("data/music/" + name);
    }

    // Both strings go into the file as raw XML, so a test can leave out or misspell attributes and
    // elements at will.
    void WritePlayList(const std::string& name, const std::string& rootAttributes, const std::string& songs)
    {
        mScratch.Write(name, "<?xml version=\"1.0\"?>\n<root " + rootAttributes + ">\n" + songs + "</root>\n");
    }

    // Read from the stream itself on SFML's scale of 0 to 100, so a player volume of 0.5 shows up
    // here as 50.
    static float Volume(CMusic* music) { return music->GetStream().getVolume(); }
    static bool IsPlaying(CMusic* music) { return music->GetStream().getStatus() == sf::Music::Playing; }

    std::unique_ptr<CMusicPlayer> mPlayer;
};

TEST_F(CMusicPlayerTest, PlayListFileOrderRandomFlagAndRefusals)
{
    CMusic* a = Track("a.wav", 1.0f);
    CMusic* b = Track("b.wav", 1.0f);
    // Five entries of which three survive: b, a song without a name, a file that does not exist,
    // a, and b again. The two unusable ones drop out without failing the load, and the repeated b
    // stays as an entry of its own.
    WritePlayList("ordered.xml", "type='playlist'",
                  "<song name='data/music/b.wav'/><song/><song name='data/music/none.ogg'/>"
                  "<song name='data/music/a.wav'/><song name='data/music/b.wav'/>");
    WritePlayList("shuffled.xml", "type='playlist' random='true'", "<song name='data/music/a.wav'/>");
    WritePlayList("false.xml", "type='playlist' random='TRUE'", "<song name='data/music/a.wav'/>");
    WritePlayList("wrongtype.xml", "type='music' random='true'", "<song name='data/music/c.wav'/>");
    WritePlayList("nothing.xml", "type='playlist'", "<song name='data/music/none.ogg'/>");
    mScratch.Write("broken.xml", "<root type='playlist'><song name='x'>");
    mScratch.Write("noroot.xml", "<list type='playlist'/>");
    // Nested far past what the parser's recursion could take on the stack.
    std::string deep;
    // 200000 open elements against a limit of 256, so the load has to be refused by the depth
    // check long before the missing end tags matter.
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    mScratch.Write("deep.xml", "<root type='playlist'>" + deep);
    Track("c.wav", 1.0f);
    // Track has just put c.wav into the cache. Dropping it leaves only the file on disk, so
    // finding it in the cache later can only mean that a refused playlist loaded it.
    mCache->DropResource("data/music/c.wav");

    StderrCapture orderedLog;
    CPlayList ordered(true);
    EXPECT_TRUE(ordered.Load(L"ordered.xml"));
    const std::string skipped = orderedLog.Take();
    EXPECT_EQ(ordered.mSongs, (std::vector<CMusic*>{b, a, b}));
    // The list was built with true, so loading a file that has no random attribute resets the
    // flag.
    EXPECT_FALSE(ordered.mRandom);
    EXPECT_EQ(CountOf(skipped, "song `data/music/none.ogg' of playlist `ordered.xml' cannot be played, skipped"), 1);

    StderrCapture others;

    CPlayList shuffled(false);
    EXPECT_TRUE(shuffled.Load(L"shuffled.xml"));
    EXPECT_TRUE(shuffled.mRandom);
    CPlayList notTrue(true);
    EXPECT_TRUE(notTrue.Load(L"false.xml"));
    // The attribute is compared with case: 'TRUE' does not count as 'true' and turns the flag off
    // although the list was built with it on.
    EXPECT_FALSE(notTrue.mRandom);
    others.Take();

    // file | why it is refused
    const std::pair<const wchar_t*, const char*> refused[] = {
        {L"wrongtype.xml", ""},
        {L"nothing.xml", ""},
        {L"missing.xml", "cannot open playlist `missing.xml'"},
        {L"broken.xml", "playlist `broken.xml' is not well-formed"},
        {L"noroot.xml", "playlist `noroot.xml' has no root element"},
        {L"deep.xml", "playlist `deep.xml' is not well-formed: elements nested deeper than 256 levels"},
    };
    for (const auto& [file, line] : refused) {
        CPlayList list(true);
        // A structured binding cannot be captured by reference in C++17, hence the copy into a
        // capture of the same name.
        const std::string err = StderrOf([&, file = file] { EXPECT_FALSE(list.Load(file)); });
        EXPECT_TRUE(list.mSongs.empty());
        EXPECT_NE(err.find(line), std::string::npos) << err;
    }
    // A playlist of another type loads none of its songs.
    std::vector<std::string> names;
    // wrongtype.xml names c.wav, which exists and could be loaded, so an empty result shows the
    // type is checked before any song is fetched.
    mCache->GetAllStartingWith("data/music/c", "sf::Music", names);
    EXPECT_TRUE(names.empty());
}

TEST_F(CMusicPlayerTest, FirstTrackPlaysAtOnceAndLaterSwitchesCrossFade)
{
    mPlayer->SetMusicVolume(0.5f);
    CMusic* first = Track("first.wav", 20.0f);
    CMusic* second = Track("second.wav", 20.0f);

    mPlayer->SetPlayList(CPlayList(false));  // an empty list changes nothing
    EXPECT_EQ(mPlayer->GetCurrent(), nullptr);
    mPlayer->Play(nullptr);
    EXPECT_EQ(mPlayer->GetCurrent(), nullptr);

    mPlayer->Play(first);
    EXPECT_EQ(mPlayer->GetCurrent(), first);
    EXPECT_FLOAT_EQ(mPlayer->GetFadeLeft(), 0.0f);
    EXPECT_FLOAT_EQ(Volume(first), 50.0f);
    EXPECT_TRUE(IsPlaying(first));

    mPlayer->Play(second);
    EXPECT_EQ(mPlayer->GetPrevious(), first);
    // The new track starts silent and the old one at its full 50; the whole fade of three seconds
    // is still ahead because no step has run yet.
    EXPECT_FLOAT_EQ(mPlayer->GetFadeLeft(), 3.0f);
    EXPECT_FLOAT_EQ(Volume(second), 0.0f);
    EXPECT_FLOAT_EQ(Volume(first), 50.0f);

    // 40 steps of 0.025 make 1 second, leaving 2 of 3. The old track is then at 50 * 2/3 = 33.3
    // and the new one at 50 * 1/3 = 16.7, so the two always add up to the set volume.
    for (int i = 0; i < 40; ++i)
        mPlayer->FrameStarted(0.025f);  // one second of the fade
    EXPECT_NEAR(mPlayer->GetFadeLeft(), 2.0f, 1e-4f);
    EXPECT_NEAR(Volume(first), 50.0f * 2.0f / 3.0f, 0.01f);
    EXPECT_NEAR(Volume(second), 50.0f / 3.0f, 0.01f);
    EXPECT_TRUE(IsPlaying(first));

    // 85 steps are 2.125 seconds, a little more than the 2 left: the fade must stop at exactly 0
    // and the old track must be stopped, not merely silent.
    for (int i = 0; i < 85; ++i)
        mPlayer->FrameStarted(0.025f);
    EXPECT_FLOAT_EQ(mPlayer->GetFadeLeft(), 0.0f);
    EXPECT_FLOAT_EQ(Volume(second), 50.0f);
    EXPECT_FALSE(IsPlaying(first));
    EXPECT_TRUE(IsPlaying(second));

    // With no fade running, a new volume reaches the current track at once, without waiting for a
    // step.
    mPlayer->SetMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(Volume(second), 20.0f);
}

TEST_F(CMusicPlayerTest, PlaysInFileOrderAndWrapsSwitchingShortTracksAtOnce)
{
    CMusic* songs[] = {Track("0.wav", 1.0f), Track("1.wav", 1.0f), Track("2.wav", 1.0f)};
    CPlayList list(false);
    for (CMusic* song : songs)
        list.AddSong(song);
    // Setting the list starts its first song right away, so the loop below begins with the switch
    // to index 1.
    mPlayer->SetPlayList(list);
    EXPECT_EQ(mPlayer->GetPlayOrder(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(mPlayer->GetCurrent(), songs[0]);

    // Shorter than the fade: each step finds the track ending and moves on.
    const int expected[] = {1, 2, 0, 1};
    for (int index : expected) {
        mPlayer->FrameStarted(0.025f);
        EXPECT_EQ(mPlayer->GetCurrent(), songs[index]);
        EXPECT_EQ(mPlayer->GetPosition(), static_cast<uint32_t>(index));
    }
    // A switch made in the step has already faded by that step.
    EXPECT_NEAR(mPlayer->GetFadeLeft(), 2.975f, 1e-5f);
}

TEST_F(CMusicPlayerTest, OneSongPlayListRestartsWithoutFade)
{
    // A random list of one song has nothing to switch to, so the song follows itself. Fading would
    // mix a track with itself; instead it restarts at full volume, and current and previous are
    // the same pointer.
    CMusic* only = Track("only.wav", 1.0f);
    CPlayList list(true);
    list.AddSong(only);
    mPlayer->SetPlayList(list);
    ASSERT_EQ(mPlayer->GetCurrent(), only);
    for (int i = 0; i < 3; ++i) {
        mPlayer->FrameStarted(0.025f);
        EXPECT_EQ(mPlayer->GetCurrent(), only);
        EXPECT_EQ(mPlayer->GetPrevious(), only);
        EXPECT_FLOAT_EQ(mPlayer->GetFadeLeft(), 0.0f);
        EXPECT_TRUE(IsPlaying(only));
        EXPECT_FLOAT_EQ(Volume(only), 100.0f);
    }
}

TEST_F(CMusicPlayerTest, RestartedTrackStopsAtOnceWhenAnotherFollows)
{
    CMusic* a = Track("a.wav", 20.0f);
    CMusic* b = Track("b.wav", 20.0f);
    mPlayer->Play(a);
    // Playing the current track again makes it its own predecessor, which is the state this test
    // needs before another track follows.
    mPlayer->Play(a);
    EXPECT_EQ(mPlayer->GetPrevious(), a);
    mPlayer->Play(b);
    // Unlike in an ordinary switch, the old track is not faded out, yet the new one still fades in
    // over the full three seconds.
    EXPECT_FALSE(IsPlaying(a));
    EXPECT_EQ(mPlayer->GetPrevious(), a);
    EXPECT_FLOAT_EQ(mPlayer->GetFadeLeft(), 3.0f);
    EXPECT_FLOAT_EQ(Volume(b), 0.0f);
}

TEST_F(CMusicPlayerTest, ShuffledListPlaysEachSongOncePerPass)
{
    // Fixes the sequence of rand so that a failure can be repeated; the checks hold for any order.
    srand(7);
    std::vector<CMusic*> songs;
    CPlayList list(true);
    for (int i = 0; i < 5; ++i) {
        songs.push_back(Track(std::to_string(i) + ".wav", 1.0f));
        list.AddSong(songs.back());
    }
    mPlayer->SetPlayList(list);
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<CMusic*> heard;
        // Five reads and five steps per pass: the fifth step already starts the next pass, whose
        // first song is read at the top of the next round. A song repeated across the boundary is
        // therefore allowed.
        for (int i = 0; i < 5; ++i) {
            heard.push_back(mPlayer->GetCurrent());
            mPlayer->FrameStarted(0.025f);
        }
        // Both sides are sorted by address, so only the set of songs is compared, not their order.
        std::sort(heard.begin(), heard.end());
        std::vector<CMusic*> sorted = songs;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(heard, sorted) << "pass " << pass;
    }
}

// The game loop's steps go on fading from one track to the next whatever
// holds the game still, and the tracks play on.
TEST_F(CMusicPlayerTest, KeepsPlayingInEveryPauseVariant)
{
    CMusic* first = Track("first.wav", 20.0f);
    CMusic* second = Track("second.wav", 20.0f);
    mPlayer->Play(first);
    mPlayer->Play(second);
    for (EPauseVariant variant : kEveryPauseVariant) {
        const float before = mPlayer->GetFadeLeft();
        {
            // The pause lasts for one game step and ends with this block, before the checks and
            // the next variant.
            ScopedPauseVariant pause(variant);
            StepTheGameOnce();
        }
        EXPECT_NEAR(mPlayer->GetFadeLeft(), before - 0.025f, 1e-5f) << variant;
        // The expected volume follows from the fade left: after the first step 2.975 seconds
        // remain, which gives 100 * 0.025 / 3, about 0.83.
        EXPECT_NEAR(Volume(second), 100.0f * (3.0f - mPlayer->GetFadeLeft()) / 3.0f, 0.01f) << variant;
        EXPECT_TRUE(IsPlaying(first)) << variant;
        EXPECT_TRUE(IsPlaying(second)) << variant;
    }
}

TEST_F(CMusicPlayerTest, TrackStartedWithoutPlayListIsNeverSwitched)
{
    CMusic* shortTrack = Track("short.wav", 1.0f);
    // In a playlist a one-second track would be switched or restarted at the first step. Without
    // one it stays current, and no previous track appears.
    mPlayer->Play(shortTrack);
    mPlayer->FrameStarted(0.025f);
    EXPECT_EQ(mPlayer->GetCurrent(), shortTrack);
    EXPECT_EQ(mPlayer->GetPrevious(), nullptr);
}

}  // namespace
