// Shared set-up of the resource tests: each runs in its own scratch working
// directory (fixtures are written under data/ there) with an empty cache, no
// mod directory and image decoding as the test chooses.
#pragma once

#include "../Support/Display.h"
#include "../Support/ScratchDir.h"
#include "CGameOptions.h"
#include "Console/CConsole.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"
#include "VFS/VFSReader.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class ResourceTest : public ::testing::Test
{
protected:
    ResourceTest() : mCache(System::Resource::CResourceManager::GetSingleton()), mWorkingDir(mScratch.Path())
    {
        // Made here, so its first-use line stays out of the tests' captured output.
        System::IO::VFSReader::GetSingleton();
        ClearCache();
        CGameOptions::mModDir.clear();
        System::Resource::CImage::dontLoadDataHack = false;
    }
    ~ResourceTest() override
    {
        ClearCache();
        CGameOptions::mModDir.clear();
        System::Resource::CImage::dontLoadDataHack = false;
    }

    // The console, when an earlier test made it, draws the cache's image and
    // font: its drawables go first, so no later frame draws what was freed.
    void ClearCache()
    {
        if (CConsole::Exists())
            CConsole::GetSingleton()->Cleanup();
        mCache->Clear();
    }

    // A w by h image whose pixel (x, y) has red x and green y.
    static void WriteImage(const std::string& path, unsigned w, unsigned h)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        sf::Image image;
        image.create(w, h);
        for (unsigned y = 0; y < h; ++y)
            for (unsigned x = 0; x < w; ++x)
                image.setPixel(x, y, sf::Color(x, y, 0));
        ASSERT_TRUE(image.saveToFile(path));
    }

    // A tenth of a second of a 440 Hz square wave, mono, 22050 Hz.
    static void WriteSound(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::vector<sf::Int16> samples(2205);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = (i / 25) % 2 ? 8000 : -8000;
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromSamples(samples.data(), samples.size(), 1, 22050));
        ASSERT_TRUE(buffer.saveToFile(path));
    }

    static int CountOf(const std::string& text, const std::string& part)
    {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++count;
        return count;
    }

    System::Resource::CResourceManager* mCache;
    ScratchDir mScratch;
    ScopedWorkingDir mWorkingDir;
};
