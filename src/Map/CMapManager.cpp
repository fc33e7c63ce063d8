#include "Map/CMapManager.h"
#include "Rendering/MapUnits.h"

#include "CGame.h"
#include "SceneManager/CQuadTreeSceneManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdio>

namespace Map {

namespace {


}  // namespace

CMapManager::CMapManager() : mLevel(0), mTimeOnMap(0.0f), mSceneManager(new CQuadTreeSceneManager())
{
    fprintf(stderr, "CMapManager::CMapManager()\n");
    CGame::GetSingleton()->AddFrameListener(this);
}

CMapManager::~CMapManager() = default;

void CMapManager::FrameStarted(float step)
{
    mTimeOnMap += step;
    mSceneManager->UpdateScene();
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    if (!window)
        return;
    // The camera moves the window's current view (SFML 2 keeps the default view fixed).
    const sf::View& view = window->getView();
    const sf::Vector2f half = view.getSize() / 2.0f;
    const sf::Vector2f centre = view.getCenter();
    Rect<float> units;
    units.left = (centre.x - half.x) / kPixelsPerUnit;
    units.top = (centre.y - half.y) / kPixelsPerUnit;
    units.right = (centre.x + half.x) / kPixelsPerUnit;
    units.bottom = (centre.y + half.y) / kPixelsPerUnit;
    mSceneManager->CullVisibility(units);
}

bool CMapManager::FramesDuringPause(EPauseVariant variant)
{
    return variant == EPV_FROZEN || variant == EPV_PAUSE_MENU || variant == EPV_LOADING;
}

}  // namespace Map
