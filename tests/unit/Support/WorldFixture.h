// A fixture for tests of game objects: the current map's scene index laid over
// a map of a given size, and the object manager emptied before and after.
// QuietPlayer makes players for any test, with or without the fixture.
#pragma once

#include "Logic/CPhysical.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayerManager.h"
#include "Map/CMapManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "SceneManager/CSceneNode.h"
#include "StderrCapture.h"

#include <gtest/gtest.h>

class WorldFixture : public ::testing::Test
{
public:
    // A player whose start-up lines stay off the test's output; registered as
    // that player number when one is given.
    static CPlayer* QuietPlayer(const std::wstring& id = L"", int number = -1)
    {
        CPlayer* player = nullptr;
        Quietly([&] {
            player = CPhysicalManager::GetSingleton()->CreatePlayer(id);
            if (number >= 0)
                CPlayerManager::GetSingleton()->RegisterPlayer(player, static_cast<unsigned>(number));
        });
        return player;
    }

protected:
    explicit WorldFixture(int width = 32, int height = 16) : mMapSize(width, height) {}

    void SetUp() override
    {
        mManager = CPhysicalManager::GetSingleton();
        mManager->Clear(true);
        mScene = Map::CMapManager::GetSingleton()->GetSceneManager();
        mScene->Initialize(mMapSize);
    }

    void TearDown() override
    {
        mManager->Clear(true);
        mScene->DropResources();
    }

    // An unnamed object of the category at a position, with a 1 by 1 rectangle.
    template <typename T = CPhysical>
    T* Spawn(physCategory category, float x, float y)
    {
        T* physical = mManager->Create<T>(L"");
        physical->SetCategory(category);
        physical->SetPosition(sf::Vector2f(x, y), true);
        return physical;
    }

    sf::Vector2i mMapSize;
    CPhysicalManager* mManager = nullptr;
    CQuadTreeSceneManager* mScene = nullptr;
};
