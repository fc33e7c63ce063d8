// Shared set-up of the map tests: a scratch working directory with two tile
// images and a wall template, the console up, an empty cache and object
// manager, and no current map before or after each test.
#pragma once

#include "../ResourceManager/ResourceTestSupport.h"
#include "Logic/CPhysicalManager.h"
#include "Map/CMap.h"
#include "Map/CMapManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"

#include <sstream>

class MapTest : public ResourceTest
{
protected:
    MapTest()
    {
        System::Resource::CImage::dontLoadDataHack = true;
        WriteImage("data/t/grass.png", 64, 64);
        WriteImage("data/t/dirt.png", 64, 64);
        mScratch.Write("data/physicals/wall.xml", "<root type=\"wall\"/>");
        // Up, as in the game, so the maps' messages reach it.
        CConsole::GetSingleton();
        Leave();
    }
    ~MapTest() override { Leave(); }

    static void Leave()
    {
        Map::CMapManager::GetSingleton()->SetCurrentMapAsVisited();
        CPhysicalManager::GetSingleton()->Clear(true);
        Map::CMapManager::GetSingleton()->GetSceneManager()->DropResources();
    }

    // A version-3 map of the given size in grass ("gr"), with extra elements after the tiles.
    static std::string MapText(int width, int height, const std::string& extra = "")
    {
        std::string tiles;
        for (int i = 0; i < width * height; ++i)
            tiles += "gr ";
        return "<map><version>3</version><width>" + std::to_string(width) + "</width><height>" +
               std::to_string(height) +
               "</height><tiletype code=\"gr\" image=\"data/t/grass.png\"/>"
               "<tiletype code=\"di\" image=\"data/t/dirt.png\"/><tiles>" +
               tiles + "</tiles>" + extra + "</map>";
    }

    // The map read through the cache from a file written with the text; null when refused.
    Map::CMap* Read(const std::string& name, const std::string& text)
    {
        mScratch.Write(name, text);
        return mCache->GetMap(name);
    }

    static std::string Text(const Map::CMap& map)
    {
        std::ostringstream out;
        map.Serialize(out);
        return out.str();
    }
};
