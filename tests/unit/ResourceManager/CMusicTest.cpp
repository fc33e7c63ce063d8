/*
 * Loads music through the resource cache and checks how the params set the stream's looping and
 * volume, and which copy of a file is played when CGameOptions::mModDir names a mod directory. The
 * fixture writes one plain theme.wav before each test. Its Load helper empties the cache first,
 * because a name already loaded is answered from the cache and new params would have no effect.
 */
#include "ResourceManager/CMusic.h"

#include "../Support/StderrCapture.h"
#include "ResourceTestSupport.h"

#include <filesystem>
#include <sys/stat.h>

using System::Resource::CMusic;
using System::Resource::ResourceParams;

namespace {

class CMusicTest : public ResourceTest
{
protected:
    CMusicTest() { WriteSound("data/music/theme.wav"); }

    CMusic* Load(ResourceParams& params)
    {
        mCache->Clear();
        return mCache->GetMusic(mCache->LoadMusic(params, 0));
    }
};

TEST_F(CMusicTest, LoopsOnlyForExactlyTrue)
{
    // "loop" value (empty: no key) | loops
    const std::pair<const char*, bool> cases[] = {{"true", true}, {"TRUE", false}, {"yes", false}, {"", false}};
    for (const auto& [value, loops] : cases) {
        ResourceParams params{{"name", "data/music/theme.wav"}};
        if (*value)
            params["loop"] = value;
        CMusic* music = Load(params);
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->GetStream().getLoop(), loops) << value;
    }
}

TEST_F(CMusicTest, VolumeIsAFractionKeptInsideTheStreamsScale)
{
    // "volume" value (empty: no key) | stream volume
    const std::pair<const char*, float> cases[] = {
        {"0.5", 50.0f}, {"1", 100.0f}, {"", 100.0f}, {"-1", 0.0f}, {"nan", 0.0f},
    };
    // The param is a fraction of the stream's scale of 100, so 0.5 becomes 50; a negative value
    // and nan both end as 0.
    for (const auto& [value, volume] : cases) {
        ResourceParams params{{"name", "data/music/theme.wav"}};
        if (*value)
            params["volume"] = value;
        CMusic* music = Load(params);
        ASSERT_NE(music, nullptr);
        EXPECT_NEAR(music->GetStream().getVolume(), volume, 0.01f) << value;
        // Loading writes the default into the caller's params: without a key, "volume" reads "100"
        // afterwards, while a given text stays as it was.
        EXPECT_EQ(params["volume"], *value ? value : "100");
    }
}

TEST_F(CMusicTest, ModCopyFirstAndMissingFails)
{
    WriteSound("mod/data/music/theme.wav");
    CGameOptions::mModDir = "mod/";
    // With the plain copy gone, only the one under mod/ can satisfy the load.
    std::remove("data/music/theme.wav");
    EXPECT_NE(mCache->GetMusic("data/music/theme.wav"), nullptr);

    Quietly([&] { EXPECT_EQ(mCache->GetMusic("data/music/none.ogg"), nullptr); });
}

// The stream opens its file by name: a FIFO would hold the game for ever.
TEST_F(CMusicTest, AModsFifoIsRefusedByNameAndTheGamesCopyPlays)
{
    std::filesystem::create_directories("mod/data/music");
    // Opening a FIFO for reading waits until something opens it for writing, so the refusal has to
    // come before the open. The plain copy from the constructor is still there to fall back on.
    ASSERT_EQ(mkfifo("mod/data/music/theme.wav", 0600), 0);
    CGameOptions::mModDir = "mod/";
    const std::string err = StderrOf([&] {
        ResourceParams params{{"name", "data/music/theme.wav"}};
        EXPECT_NE(Load(params), nullptr);
    });
    EXPECT_NE(err.find("cannot open file mod/data/music/theme.wav (not a regular file)"), std::string::npos) << err;
}

}  // namespace
