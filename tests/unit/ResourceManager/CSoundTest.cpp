/*
 * Loads sounds through the resource cache and checks the decoded buffer, the period taken from the
 * params, and the null result for files that are missing or cannot be decoded. The fixture writes
 * klik.wav before each test.
 */
#include "ResourceManager/CSound.h"

#include "../Support/StderrCapture.h"
#include "ResourceTestSupport.h"

using System::Resource::CSound;
using System::Resource::ResourceParams;

namespace {

class CSoundTest : public ResourceTest
{
protected:
    CSoundTest() { WriteSound("data/sounds/klik.wav"); }
};

TEST_F(CSoundTest, DecodesThePlainFile)
{
    CSound* sound = mCache->GetSound("data/sounds/klik.wav");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetType(), "sf::Sound");
    ASSERT_TRUE(sound->mBuffer);
    // At 22050 samples a second, 2205 samples make a tenth of a second of mono sound.
    EXPECT_EQ(sound->mBuffer->getSampleCount(), 2205u);
    EXPECT_EQ(sound->mBuffer->getSampleRate(), 22050u);
    EXPECT_EQ(sound->mFileName, "data/sounds/klik.wav");
    // No period was given, so this is the default.
    EXPECT_FLOAT_EQ(sound->mPeriod, 0.5f);
    EXPECT_FLOAT_EQ(sound->mLastStart, -6000.0f);
}

TEST_F(CSoundTest, PeriodParameter)
{
    // value | period
    const std::pair<const char*, float> cases[] = {{"0.25", 0.25f}, {"", 0.5f}, {"2", 2.0f}};
    for (const auto& [value, period] : cases) {
        // The key is present in every case, so the empty value shows that blank text falls back to
        // 0.5 as well.
        ResourceParams params{{"name", "data/sounds/klik.wav"}, {"period", value}};
        const unsigned long long key = mCache->LoadSound(params, 0);
        ASSERT_NE(mCache->GetSound(key), nullptr);
        EXPECT_FLOAT_EQ(mCache->GetSound(key)->mPeriod, period) << value;
        // Without this the next round would hit the cached sound and see the old period.
        mCache->Clear();
    }
}

TEST_F(CSoundTest, MissingOrUndecodableFails)
{
    mScratch.Write("data/sounds/junk.ogg", "not a sound");
    const std::string err = StderrOf([&] {
        EXPECT_EQ(mCache->GetSound("data/sounds/none.ogg"), nullptr);
        EXPECT_EQ(mCache->GetSound("data/sounds/junk.ogg"), nullptr);
    });
    EXPECT_NE(err.find("WARNING: file data/sounds/none.ogg not found in files or VFS"), std::string::npos);
}

}  // namespace
