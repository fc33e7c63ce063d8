// The widget fixture for widgets that read the game world: the game logic
// made, no game objects, and the scene index laid over a 32 by 16 map; the
// objects are cleared again afterwards.
#pragma once

#include "../Support/StderrCapture.h"
#include "Logic/CLogic.h"
#include "Logic/CPhysicalManager.h"
#include "Map/CMapManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "WidgetTestSupport.h"

class WorldWidgetTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        Quietly([] {
            CLogic::GetSingleton();
            CPhysicalManager::GetSingleton()->Clear(true);
            Map::CMapManager::GetSingleton()->GetSceneManager()->Initialize(sf::Vector2i(32, 16));
        });
    }

    void TearDown() override
    {
        Quietly([] { CPhysicalManager::GetSingleton()->Clear(true); });
        WidgetTest::TearDown();
    }
};
