#include "Map/CMapManager.h"

#include "CGame.h"
#include "Editor/CEditor.h"
#include "GUI/CRoot.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Input/CPlayerController.h"
#include "Logic/Boss/CBossManager.h"
#include "Logic/CLogic.h"
#include "Logic/CPhysical.h"
#include "Logic/Conditions/CConditionManager.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Map/CCollisionMap.h"
#include "Map/CMap.h"
#include "Map/MapLimits.h"
#include "Map/MapMessages.h"
#include "Map/MapWriting.h"
#include "Map/CRandomMapGenerator.h"
#include "Rendering/CCamera.h"
#include "Rendering/MapUnits.h"
#include "ResourceManager/CResourceManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "Utils/CRand.h"
#include "Utils/FileUtils.h"
#include "Utils/SafeFile.h"
#include "Utils/StringUtils.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <cstdio>

namespace Map {

namespace {

const float kQuickSwitchSeconds = 0.5f;
const char* const kEmptyMapImage = "data/maps/themes/test/rgrass.png";

// A point-and-click walk aims at a place of the map left; the heroes stand
// still when they arrive in the next one.
void StopWalksToTargets()
{
    CPlayerManager* players = CPlayerManager::GetSingleton();
    const int count = players->GetNumberBound();
    for (int number = 0; number < count; ++number) {
        CPlayer* player = players->GetPlayerByNumber(number);
        if (CPlayerController* controller = player ? dynamic_cast<CPlayerController*>(player->GetController()) : nullptr)
            controller->SetWalkTarget(false, sf::Vector2f(0.0f, 0.0f), true);
    }
}

// What keeps the camera's view inside the map; false while no map has filled the scene.
bool SceneBounds(Rect<float>& bounds)
{
    const CQuadTreeSceneManager* scene = CMapManager::GetSingleton()->GetSceneManager();
    if (scene->GetQuadTreeNodes().empty())
        return false;
    bounds = scene->GetRootRect();
    return true;
}

}  // namespace

CMapManager::CMapManager()
    : mCurrentMap(nullptr),
      mSceneManager(new CQuadTreeSceneManager()),
      mCollisionMap(new CCollisionMap()),
      mTimeOnMap(0.0f),
      mHideLoadingScreen(false),
      mLevel(0)
{
    fprintf(stderr, "CMapManager::CMapManager()\n");
    mListening.ListenToFrames(this);
    CCamera::SetMapBoundsSource(&SceneBounds);
}

CMapManager::~CMapManager()
{
    fprintf(stderr, "CMapManager::~CMapManager()\n");
    CCamera::SetMapBoundsSource(nullptr);
}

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
    if (mCurrentMap)
        mCurrentMap->CullVisibility(units);
}

bool CMapManager::FramesDuringPause(EPauseVariant variant)
{
    return variant == EPV_FROZEN || variant == EPV_PAUSE_MENU || variant == EPV_LOADING;
}

bool CMapManager::SetMap(const std::string& file, bool respawnAll, const std::string& region)
{
    sf::Clock clock;
    if (mCurrentMap && FileUtils::IsSameFile(mCurrentMap->GetFilename(), file)) {
        if (!region.empty())
            MovePlayersToRegion(region);
        return true;
    }
    if (CPhysicalManager::GetSingleton()->IsInPass()) {
        CPhysicalManager::GetSingleton()->RunAfterPass(
            [this, file, respawnAll, region] { SetMap(file, respawnAll, region); });
        return true;
    }
    // Read before the current map is left: a map that cannot be read leaves
    // the players where they were, in the world they were in.
    CMap* next = System::Resource::CResourceManager::GetSingleton()->GetMap(file);
    if (!next) {
        const std::wstring reason = L"Cannot load map: " + StringUtils::ConvertToWString(file);
        ReportMapProblem(L"%ls", reason.c_str());
        // With no map to stay on the window shows nothing: the reason goes where the player looks.
        if (!mCurrentMap && GUI::CRoot::Exists())
            CMessageSystem::GetSingleton()->AddMessage(reason.c_str());
        return false;
    }
    SetCurrentMapAsVisited();
    // The traces belong to the map left; the new map's objects trace theirs.
    CBossManager::GetSingleton()->ClearTraces();
    StopWalksToTargets();
    mCurrentMap = next;
    CConditionManager::GetSingleton()->SetCurrentMap(mCurrentMap->GetFilename());
    fprintf(stderr, "mapFile = %s\n", file.c_str());
    fprintf(stderr, "m_CurrentMap->GetFilename() = %s\n", mCurrentMap->GetFilename().c_str());
    const sf::Vector2i size = mCurrentMap->GetSize();
    mSceneManager->Initialize(size);
    mCurrentMap->RespawnMapObjects(respawnAll);
    mCurrentMap->RespawnDoodahs();
    mCollisionMap->Initialize(sf::Vector2i(size.x * 4, size.y * 4));
    AddPlayersToScene();
    if (!region.empty()) {
        MovePlayersToRegion(region);
        CCamera::GetSingleton()->Update(0.0f);
    }
    mTimeOnMap = 0.0f;
    // The compass looks for the new map's exit, and shows once it has one.
    if (CLogic::Exists()) {
        CLogic* logic = CLogic::GetSingleton();
        logic->GetGameScreens()->ResetCompass();
        if (logic->GetState() == L"playing" && logic->GetOpenGameScreen().empty() && GUI::CRoot::Exists())
            logic->GetGameScreens()->Show(L"hud");
    }
    const float seconds = clock.getElapsedTime().asSeconds();
    mHideLoadingScreen = seconds < kQuickSwitchSeconds;
    fprintf(stderr, "Map %s loaded in %.4fs, will %s loading screen\n", file.c_str(), seconds,
            mHideLoadingScreen ? "hide" : "show");
    return true;
}


void CMapManager::ScheduleSetMap(const std::string& file, bool respawnAll, const std::string& region)
{
    fprintf(stderr, "ScheduleSetMap(%s, %d, %s)\n", file.c_str(), respawnAll ? 1 : 0, region.c_str());
    mRequest = std::make_unique<SSetMapRequest>();
    mRequest->file = file;
    mRequest->region = region;
    mRequest->respawnAll = respawnAll;
    CGame::GetSingleton()->ScheduleLoadingRoutine(CGame::LoadingRoutine(this, &CMapManager::SetMapFromData),
                                                  mRequest.get(), mHideLoadingScreen);
}

void CMapManager::SetMapFromData(void const* data)
{
    // Copied first: the request may be replaced by a switch asked for during this one.
    const SSetMapRequest request = *static_cast<const SSetMapRequest*>(data);
    SetMap(request.file, request.respawnAll, request.region);
}

std::string CMapManager::GetNextRandomMapFile() const
{
    char digit = '0';
    if (mCurrentMap) {
        const std::string& name = mCurrentMap->GetFilename();
        if (name.size() > 4 && name[name.size() - 5] == '0')
            digit = '1';
    }
    return FileUtils::GetUserDir() + "/generated_maps/rnd" + digit + ".xml";
}

SRandomMapDesc CMapManager::DescribeLevel(int level)
{
    CRand::GetSingleton();
    SRandomMapDesc desc;
    desc.partsSet = CRandomMapGenerator::GetSingleton()->GetSetForLevel(static_cast<unsigned int>(level));
    desc.sizeX = 32;
    desc.sizeY = 32;
    desc.obstaclesPercent = static_cast<float>(rand() % 20 + 40);
    desc.maxLivingMonsters = static_cast<unsigned int>(rand() % 20 + 40);
    desc.maxMonsters = static_cast<unsigned int>(rand() % 30 + 30);
    desc.monstersCount = static_cast<unsigned int>(rand() % 15 + 15);
    desc.lairsCount = static_cast<unsigned int>(rand() % 2);
    desc.lootsCount = static_cast<unsigned int>(rand() % 4 + 4);
    desc.safeDistance = 10.0f;
    desc.mapLevel = static_cast<unsigned int>(level);
    desc.narrowPercent = static_cast<float>(rand() % 20 + 40);
    desc.nextMap = "@RANDOM";
    desc.bossMode = 0;
    // The boss levels: a boss arena on 9 and 18, the final arena on 27.
    struct Boss
    {
        int level, mode, monsters, lairsMin;
    };
    static const Boss bosses[] = {{9, 1, 5, 1}, {18, 1, 10, 2}, {27, 2, 15, 2}};
    for (const Boss& boss : bosses)
        if (boss.level == level) {
            desc.bossMode = boss.mode;
            desc.monstersCount = static_cast<unsigned int>(rand() % 5 + boss.monsters);
            desc.lairsCount = static_cast<unsigned int>(rand() % 3 + boss.lairsMin);
        }
    return desc;
}

void CMapManager::SetCurrentMapLevel(int level)
{
    if (level < 0 || level > MAX_MAP_LEVEL) {
        fprintf(stderr, "WARNING: map level %d out of range, using %d\n", level, level < 0 ? 0 : MAX_MAP_LEVEL);
        level = level < 0 ? 0 : MAX_MAP_LEVEL;
    }
    mLevel = level;
}

void CMapManager::NextMap()
{
    fprintf(stderr, "NextMap()\n");
    if (mLevel >= MAX_MAP_LEVEL) {
        ReportMapProblem(L"Cannot generate the next level: level %d is the last", mLevel);
        return;
    }
    ++mLevel;
    fprintf(stderr, "Map level = %d\n", mLevel);
    const std::string file = GetNextRandomMapFile();
    // The game's own directory: a link at its name gives way to a fresh one.
    SafeFile::MakeDir(FileUtils::GetUserDir() + "/generated_maps");
    const bool generated = CRandomMapGenerator::GetSingleton()->GenerateRandomMap(file, DescribeLevel(mLevel));
    fprintf(stderr, "Generating map %s: %s\n", file.c_str(), generated ? "OK!" : "FAILED!");
    if (!generated) {
        // Switching now would read a stale level or none at all.
        ReportMapProblem(L"Cannot generate the next level (%d)", mLevel);
        return;
    }
    System::Resource::CResourceManager::GetSingleton()->DropResource(file);
    ScheduleSetMap(file, true, "entry");
}

void CMapManager::SetCurrentMapAsVisited()
{
    if (!mCurrentMap)
        return;
    // The collision pass walks the scene index; it is emptied once the pass is over.
    if (CPhysicalManager::GetSingleton()->IsInPass()) {
        CPhysicalManager::GetSingleton()->RunAfterPass([this] { SetCurrentMapAsVisited(); });
        return;
    }
    // The editor's erase mark gets its colour back before its node goes.
    if (CEditor::Exists())
        CEditor::GetSingleton()->SetSelectedToErase(nullptr);
    mSceneManager->ClearScene();
    // The trigger regions are gone with the scene, so erased descriptors may go too.
    mCurrentMap->ReleaseRetiredRegions();
    mCurrentMap->CullVisibility(Rect<float>());
    mCurrentMap = nullptr;
    if (CConditionManager::Exists())
        CConditionManager::GetSingleton()->SetCurrentMap(std::string());
}

bool CMapManager::SaveMap(const std::string& file)
{
    return mCurrentMap && mCurrentMap->Save(file);
}

bool CMapManager::SaveEmptyMap(const std::string& file, const sf::Vector2i& size)
{
    if (!CheckMapSize(size.x, size.y, file))
        return false;
    std::string text = "<map>\n<version>3</version>\n<width>" + std::to_string(size.x) + "</width>\n<height>" +
                       std::to_string(size.y) + "</height>\n<tiletype code=\"aa\" image=\"" + kEmptyMapImage +
                       "\"/>\n<tiles>";
    for (long long i = 0; i < static_cast<long long>(size.x) * size.y; ++i)
        text += "aa ";
    text += "</tiles>\n</map>\n";
    return WriteFileReplacing(file, text);
}

void CMapManager::MovePlayersToRegion(const std::string& region)
{
    CPlayerManager::GetSingleton()->MovePlayersToRegion(region);
}

void CMapManager::AddPlayersToScene()
{
    CPlayerManager* players = CPlayerManager::GetSingleton();
    // By number up to the highest, so a lone player 1 is placed too.
    const int count = players->GetNumberBound();
    for (int i = 0; i < count; ++i)
        if (CPlayer* player = players->GetPlayerByNumber(i))
            mSceneManager->AddSceneNode(player->GetSceneNode());
}

}  // namespace Map
