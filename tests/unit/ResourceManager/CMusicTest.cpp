#include "ResourceManager/CMusic.h"

#include "../Support/StderrCapture.h"
#include "ResourceTestSupport.h"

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
    for (const auto& [value, volume] : cases) {
        ResourceParams params{{"name", "data/music/theme.wav"}};
        if (*value)
            params["volume"] = value;
        CMusic* music = Load(params);
        ASSERT_NE(music, nullptr);
        EXPECT_NEAR(music->GetStream().getVolume(), volume, 0.01f) << value;
        EXPECT_EQ(params["volume"], *value ? value : "100");
    }
}

TEST_F(CMusicTest, ModCopyFirstAndMissingFails)
{
    WriteSound("mod/data/music/theme.wav");
    CGameOptions::mModDir = "mod/";
    std::remove("data/music/theme.wav");
    EXPECT_NE(mCache->GetMusic("data/music/theme.wav"), nullptr);

    Quietly([&] { EXPECT_EQ(mCache->GetMusic("data/music/none.ogg"), nullptr); });
}

}  // namespace
