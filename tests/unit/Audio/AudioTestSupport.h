// Shared by the audio tests: a scratch working directory with an empty cache
// (see ResourceTest), tones of a chosen length written as wave files, and a
// sound description file of the test's own.
#pragma once

#include "../ResourceManager/ResourceTestSupport.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <cmath>
#include <string>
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

    void WriteDescriptions(const std::string& body)
    {
        mScratch.Write("data/sounds/sounds-desc.xml", "<root>\n" + body + "</root>\n");
    }
};
