// Shared set-up of the template tests: the world of WorldFixture, template
// files written to a scratch directory and loaded through the resource cache,
// which forgets them again when the test ends.
#pragma once

#include "../../Support/StderrCapture.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CRand.h"
#include "../../Support/ScratchDir.h"
#include "../../Support/WorldFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class TemplateTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        CRand::GetSingleton()->Seed(11);
    }

    void TearDown() override
    {
        for (const std::string& name : mLoaded)
            Cache()->DropResource(name);
        WorldFixture::TearDown();
    }

    static System::Resource::CResourceManager* Cache() { return System::Resource::CResourceManager::GetSingleton(); }

    // The path of the written file.
    std::string Write(const std::string& name, const std::string& xml)
    {
        const std::string path = mDir.Write(name, xml);
        mLoaded.push_back(path);
        return path;
    }

    // The template of a file written here, null when it does not load; what
    // the loading printed goes to mStderr.
    template <typename T = CPhysicalTemplate>
    T* LoadTemplate(const std::string& name, const std::string& xml)
    {
        const std::string path = Write(name, xml);
        StderrCapture captured;
        CPhysicalTemplate* loaded = Cache()->LoadPhysicalTemplate(path, 0) ? Cache()->GetPhysicalTemplate(path) : nullptr;
        mStderr = captured.Take();
        return dynamic_cast<T*>(loaded);
    }

    // The next draws of the C generator after the given seed, without disturbing the test's own.
    static std::vector<int> DrawsAfterSeed(int seed, int count)
    {
        srand(static_cast<unsigned>(seed));
        std::vector<int> draws;
        for (int i = 0; i < count; ++i)
            draws.push_back(rand());
        return draws;
    }

    static float Factor(int draw) { return static_cast<float>(draw) * (1.0f / 2147483648.0f); }

    ScratchDir mDir;
    std::vector<std::string> mLoaded;
    std::string mStderr;
};
