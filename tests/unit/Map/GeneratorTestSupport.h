// Shared set-up of the random map generator tests: the map test scratch
// directory with generator data of its own (two tiles, one mask, walls,
// monsters, lairs, loot, a boss and a door as bare templates), blended tiles
// kept in the scratch directory, and the generator emptied again afterwards.
#pragma once

#include "../Support/StderrCapture.h"
#include "Map/CRandomMapGenerator.h"
#include "MapTestSupport.h"
#include "Utils/CRand.h"
#include "Utils/FileUtils.h"

#include <cstdlib>
#include <string>
#include <vector>

class GeneratorTest : public MapTest
{
protected:
    GeneratorTest() : mGen(CRandomMapGenerator::GetSingleton())
    {
        // Made now, so its seeding on first use does not undo a test's srand.
        CRand::GetSingleton();
        for (const char* wall : {"data/physicals/walls/invisible-wall.xml", "data/physicals/walls/test-barrier.xml",
                                 "data/physicals/doors/invisible-door.xml", "data/physicals/doors/boss-door.xml",
                                 "data/physicals/monsters/m1.xml", "data/physicals/monsters/m2.xml",
                                 "data/physicals/lairs/l1.xml", "data/physicals/boss.xml",
                                 "data/physicals/obstacles/chest.xml"})
            mScratch.Write(wall, "<root type=\"wall\"/>");
        for (const char* loot : {"data/loots/potion.xml", "data/loots/weapon.xml"})
            mScratch.Write(loot, "<root type=\"loot\"/>");
        WriteMask("data/t/mask.png");
        mGen->ClearPartSets();
        mGen->SetGeneratedTilesDir(mScratch / "generated_tiles");
        Load(kData);
    }
    ~GeneratorTest() override
    {
        mGen->ClearPartSets();
        mGen->SetGeneratedTilesDir(FileUtils::GetUserDir() + "/generated_tiles");
        // Later loot drops see no map again: every spot near the edge.
        mGen->PrepareFields(SRandomMapDesc());
        mGen->ReleaseCurrent();
    }

    // Replaces the generator's data with this text.
    bool Load(const std::string& text)
    {
        mGen->ClearPartSets();
        mScratch.Write("data/gen.xml", text);
        return mGen->LoadPartSets("data/gen.xml");
    }

    // A mask whose left half is opaque red (top left tile) and right half transparent (bottom right).
    static void WriteMask(const std::string& path)
    {
        sf::Image image;
        image.create(64, 64, sf::Color(255, 0, 0, 255));
        for (unsigned y = 0; y < 64; ++y)
            for (unsigned x = 32; x < 64; ++x)
                image.setPixel(x, y, sf::Color(0, 0, 0, 0));
        ASSERT_TRUE(image.saveToFile(path));
    }

    static SRandomMapDesc Desc(unsigned size, float obstacles, int bossMode = 0)
    {
        SRandomMapDesc desc;
        desc.partsSet = "green";
        desc.sizeX = desc.sizeY = size;
        desc.obstaclesPercent = obstacles;
        desc.monstersCount = 12;
        desc.lairsCount = 2;
        desc.lootsCount = 5;
        desc.mapLevel = 3;
        desc.safeDistance = 6.0f;
        desc.narrowPercent = 50.0f;
        desc.bossMode = bossMode;
        return desc;
    }

    // Generates quietly; the step timers' lines go to the captured output.
    bool Generate(const std::string& path, const SRandomMapDesc& desc, std::string* err = nullptr)
    {
        StderrCapture captured;
        const bool ok = mGen->GenerateRandomMap(path, desc);
        const std::string out = captured.Take();
        if (err)
            *err = out;
        return ok;
    }

    // The "x" and "y" of every element of the text with that start.
    static std::vector<sf::Vector2f> Positions(const std::string& text, const std::string& start);

    static constexpr const char* kData = R"(<root type="map-gen">
  <set name="green" level="0">
    <tiles><tile image="data/t/grass.png"/><tile image="data/t/dirt.png"/></tiles>
    <doodahs>
      <doodah file="data/t/grass.png" z="foreground" scale="1"/>
      <doodah file="data/t/dirt.png" z="background" scale="2"/>
      <doodah file="data/t/dirt.png" z="onground"/>
    </doodahs>
    <min-doodahs-on-ground value="3"/>
    <max-doodahs-on-ground value="6"/>
  </set>
  <physicals>
    <monster file="data/physicals/monsters/m1.xml" minLevel="1" maxLevel="99" frequency="2"/>
    <monster file="data/physicals/monsters/m2.xml" minLevel="2" maxLevel="99"/>
    <lair file="data/physicals/lairs/l1.xml" minLevel="0" maxLevel="99"/>
    <boss file="data/physicals/boss.xml" minLevel="0" maxLevel="99" trigger-radius="8" trigger-ai="wake"/>
    <door file="data/physicals/doors/boss-door.xml"/>
    <loot file="data/loots/potion.xml" minLevel="0" maxLevel="99"/>
    <weapon file="data/abilities/sword.xml" minLevel="0" maxLevel="99"/>
  </physicals>
  <tile-masks><tile-mask file="data/t/mask.png"/></tile-masks>
</root>)";

    CRandomMapGenerator* mGen;
};
