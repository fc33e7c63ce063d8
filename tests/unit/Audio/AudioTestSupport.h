// Shared by the audio tests: a scratch working directory with an empty cache
// (see ResourceTest), tones of a chosen length written as wave files, a
// sound description file of the test's own, and the test binary's own path
// for tests that run themselves again with another audio output.
#pragma once

#include "../ResourceManager/ResourceTestSupport.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <cmath>
#include <string>
#include <unistd.h>
#include <vector>

class AudioTest : public ResourceTest
{
protected:
    // A 440 Hz tone of that many seconds, mono, 22050 Hz.
    static void WriteTone(const std::string& path, float seconds)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::vector<sf::Int16> samples(static_cast<size_t>(seconds * 22050.0f));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<sf::Int16>(12000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / 22050.0));
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromSamples(samples.data(), samples.size(), 1, 22050));
        ASSERT_TRUE(buffer.saveToFile(path));
    }

    // Empty where the binary cannot name itself (under a user-mode emulator).
    static std::string OwnExecutable()
    {
        char path[4096];
        const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
        return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
    }

    void WriteDescriptions(const std::string& body)
    {
        mScratch.Write("data/sounds/sounds-desc.xml", "<root>\n" + body + "</root>\n");
    }
};
