/*
 * Places a small window near the bottom of the screen and turns its arrow towards a target. Init()
 * must come first, since it makes the widgets; until then showing and hiding do nothing.
 * PointExit() does the work of each update: it picks the boss or the map's exit, slides the window
 * according to where player 0 stands, and sets the angle. The exit is looked up once and kept
 * until ClearExit().
 */
#include "GUI/CCompass.h"

#include "CGameOptions.h"
#include "GUI/CImageBox.h"
#include "GUI/CRoot.h"
#include "GUI/CWindow.h"
#include "Logic/Boss/CBossManager.h"
#include "Logic/CEnemy.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Map/CMap.h"
#include "Map/CMapManager.h"
#include "Rendering/CCamera.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CQMSprite.h"
#include "Utils/Directions.h"

#include <algorithm>

namespace GUI {

namespace {

const float kCompassSide = 80.0f;
const float kWorldPixels = 64.0f;

CImageBox* CompassImage(CGUIObject* window, unsigned int layer, const char* name, const char* image)
{
    CImageBox* box = window->CreateImageBox(name, true, layer);
    box->SetPosition(0, 0, 80, 80);
    box->AddImageToSequence(image);
    return box;
}

}  // namespace

CCompass::CCompass()
    : mWindow(nullptr), mArrow(nullptr), mBackground(nullptr), mExitFound(false), mAngle(0.0f)
{
}

CCompass::~CCompass() = default;

void CCompass::Init()
{
    mWindow = CRoot::GetSingleton()->CreateWindow("compass");
    // The arrow a layer in front of the dial's cross-fade picture: order within
    // a layer does not last once a drawable before them leaves it.
    const unsigned int dial = mWindow->GetLayer() - 1;
    mBackground = CompassImage(mWindow, dial, "compass-bg", "data/GUI/compass-bg.png");
    mArrow = CompassImage(mWindow, dial - 2, "compass-arrow", "data/GUI/compass-arrow.png");
}

bool CCompass::FindExit()
{
    const Map::CMap* map = Map::CMapManager::GetSingleton()->GetCurrentMap();
    if (!map)
        return false;
    // Map units become world pixels, 64 to a unit: an exit at (10, 5) is kept as (640, 320).
    mExitPos = map->GetExitPos() * kWorldPixels;
    mExitFound = mExitPos.x != 0.0f || mExitPos.y != 0.0f;
    return mExitFound;
}

void CCompass::Show()
{
    if (!mWindow)
        return;
    // A known exit is not looked up again; if none can be found, this call hides the window.
    mWindow->SetVisible(mExitFound || FindExit(), true);
}

void CCompass::Hide()
{
    if (mWindow)
        mWindow->SetVisible(false, true);
}

void CCompass::ClearExit()
{
    mExitFound = false;
    mExitPos = sf::Vector2f(0.0f, 0.0f);
}

void CCompass::Update(float) { PointExit(); }

void CCompass::PointExit()
{
    sf::Vector2f target;
    if (const CEnemy* boss = CBossManager::GetSingleton()->GetBoss()) {
        target = boss->GetPosition() * kWorldPixels;
    } else {
        // Without a known exit the search is repeated at every update, so an exit that appears
        // later is picked up.
        if (!mExitFound)
            FindExit();
        target = mExitPos;
    }
    const CGameOptions* options = CGameOptions::GetSingleton();
    const float w = static_cast<float>(options->mWidth), h = static_cast<float>(options->mHeight);
    const sf::Vector2f camera = CCamera::GetSingleton()->GetPosition();
    // Without player 0 the last known position stays in use.
    if (const CPlayer* player = CPlayerManager::GetSingleton()->GetPlayerByNumber(0))
        mPlayerPos = player->GetPosition();
    // The offset of player 0 from the point seen 40 px above the screen's bottom centre.
    const float dx = mPlayerPos.x - camera.x / kWorldPixels;
    const float dy = mPlayerPos.y - (camera.y + h / 2.0f - 40.0f) / kWorldPixels;
    // The squared distance, in map units, decides the slide: up to 0.5 gives 1, from 1 on gives 0,
    // and 0.75 gives 0.5.
    const float e = std::clamp(1.0f - 2.0f * (dx * dx + dy * dy - 0.5f), 0.0f, 1.0f);
    // On a screen 600 high the top edge moves from 510, fully visible with 10 px to spare below,
    // to 600, just off the screen.
    if (mWindow)
        mWindow->SetPosition(w * 0.5f - 40.0f, h - 90.0f + 90.0f * e, kCompassSide, kCompassSide, GU_PIXELS);
    // Both points have to be in world pixels here, so the player's position is scaled first.
    mAngle = static_cast<float>(RotationFromVector(target - kWorldPixels * mPlayerPos));
    if (mArrow && mArrow->GetImageSprite())
        mArrow->GetImageSprite()->GetSFSprite()->SetRotation(mAngle);
}

}  // namespace GUI
