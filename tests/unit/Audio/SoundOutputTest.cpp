// What the mixer actually wrote: the test runs itself again in a child process
// whose audio library mixes into a wave file (a library reads its output
// choice once per process), plays a described sound there and then checks the
// file holds more than silence.
#include "Audio/CSoundPlayer.h"

#include "AudioTestSupport.h"
#include "Rendering/CCamera.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace {

const char* const kChildVariable = "QM_SOUND_OUTPUT_CHILD";

// The largest sample magnitude of a 16-bit or float wave file (plain or extensible header), as a fraction of full scale.
float PeakOf(const std::string& bytes)
{
    const size_t fmt = bytes.find("fmt ");
    const size_t data = bytes.find("data");
    if (fmt == std::string::npos || data == std::string::npos || bytes.size() < data + 8)
        return -1.0f;
    uint16_t format = 0, bits = 0;
    memcpy(&format, bytes.data() + fmt + 8, 2);
    memcpy(&bits, bytes.data() + fmt + 22, 2);
    if (format == 0xfffe && bytes.size() > fmt + 34)
        memcpy(&format, bytes.data() + fmt + 32, 2);  // the extensible header's sub-format
    float peak = 0.0f;
    for (size_t at = data + 8; at + bits / 8 <= bytes.size(); at += bits / 8) {
        float value = 0.0f;
        if (bits == 16) {
            int16_t sample;
            memcpy(&sample, bytes.data() + at, 2);
            value = sample / 32768.0f;
        } else if (bits == 32 && format == 3) {
            memcpy(&value, bytes.data() + at, 4);
        } else {
            return -1.0f;
        }
        peak = std::max(peak, std::fabs(value));
    }
    return peak;
}

class SoundOutputTest : public AudioTest
{
};

TEST_F(SoundOutputTest, PlayedSoundReachesTheMix)
{
    if (std::getenv(kChildVariable)) {
        WriteDescriptions("<sound path='data/sounds/tone.wav'/>\n");
        WriteTone("data/sounds/tone.wav", 0.3f);
        CCamera::GetSingleton();
        std::unique_ptr<Audio::CSoundPlayer> player(new Audio::CSoundPlayer());
        player->Play(mCache->GetSound("data/sounds/tone.wav"), CCamera::GetSingleton()->GetPositionInGame());
        ASSERT_EQ(player->GetSources().size(), 1u);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        return;
    }
    // Under the 32-bit variant's user-mode emulator the binary cannot name or
    // start itself; the native variant plays the mix.
    const std::string executable = OwnExecutable();
    if (executable.empty())
        GTEST_SKIP() << "the test binary cannot start itself here";
    const std::string output = mScratch / "mix.wav";
    const std::string config = mScratch.Write("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + output + "\n");
    // The child runs this one test whichever shard of a sharded run the parent is.
    const std::string command = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX " + std::string(kChildVariable) +
                                "=1 ALSOFT_DRIVERS=wave ALSOFT_CONF='" + config +
                                "' '" + executable +
                                "' --gtest_filter=SoundOutputTest.PlayedSoundReachesTheMix >'" +
                                (mScratch / "child.log") + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadBytes(mScratch / "child.log");
    const std::string mix = ReadBytes(output);
    ASSERT_GT(mix.size(), 1000u) << ReadBytes(mScratch / "child.log");
    EXPECT_GT(PeakOf(mix), 0.05f);
}

}  // namespace
