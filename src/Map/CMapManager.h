// The current map: owns the scene index and the walkability grid of the world
// the players are in, switches maps inside the main loop's loading routine,
// counts the random levels and culls the scene and tiles to the view each
// step. A lazily made singleton; the maps themselves belong to the resource cache.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Map/SRandomMapDesc.h"
#include "Utils/CSingleton.h"

#include <SFML/System/Vector2.hpp>
#include <memory>
#include <string>

class CCollisionMap;
class CQuadTreeSceneManager;

namespace Map {

class CMap;

// One scheduled switch, handed to the loading routine.
struct SSetMapRequest
{
    std::string file;
    std::string region;
    bool respawnAll = true;
};

class CMapManager : public CSingleton<CMapManager>, public IFrameListener
{
public:
    CMapManager();
    ~CMapManager() override;

    // Re-files what moved, then culls the scene and the tiles against the world view.
    void FrameStarted(float step) override;
    bool FramesDuringPause(EPauseVariant variant) override;

    // Switches at once; false, with the current map and the players left as
    // they were, when the file cannot be read. Asked for during the collision
    // pass, it switches when the pass ends.
    bool SetMap(const std::string& file, bool respawnAll, const std::string& region);
    // Switches at the main loop's next loading routine; a later call replaces an earlier one.
    void ScheduleSetMap(const std::string& file, bool respawnAll, const std::string& region);
    void SetMapFromData(void const* data);
    // Generates the next random level and schedules it; no switch when generation fails.
    void NextMap();
    // Empties the scene (after the collision pass, when one runs).
    void SetCurrentMapAsVisited();
    bool SaveMap(const std::string& file);
    // A map of the given size in one tile type, written like any map save.
    bool SaveEmptyMap(const std::string& file, const sf::Vector2i& size);

    // The map being played; null before the first map. Not owned: the resource cache keeps it.
    CMap* GetCurrentMap() const { return mCurrentMap; }
    // For tests that need a map without reading one; not owned.
    void SetCurrentMap(CMap* map) { mCurrentMap = map; }
    CQuadTreeSceneManager* GetSceneManager() { return mSceneManager.get(); }
    CCollisionMap* GetCollisionMap() { return mCollisionMap.get(); }
    int GetCurrentMapLevel() const { return mLevel; }
    // Levels run from 0 to MAX_MAP_LEVEL; others are clamped with a message.
    void SetCurrentMapLevel(int level);
    static const int MAX_MAP_LEVEL = 9999;
    // Logic time since the current map was set.
    float GetTimeOnMap() const { return mTimeOnMap; }
    // A map switch starts the count again.
    void ResetTimeOnMap() { mTimeOnMap = 0.0f; }
    bool GetHideLoadingScreen() const { return mHideLoadingScreen; }
    // The file NextMap writes the next level to: digit 1 when the current map's
    // name ends in "0.xml", else 0, so the map being left is never overwritten.
    std::string GetNextRandomMapFile() const;
    // The description of a random level, drawing its counts; boss arenas on 9, 18 and 27.
    static SRandomMapDesc DescribeLevel(int level);

private:
    void MovePlayersToRegion(const std::string& region);
    void AddPlayersToScene();

    CMap* mCurrentMap;
    std::unique_ptr<CQuadTreeSceneManager> mSceneManager;
    std::unique_ptr<CCollisionMap> mCollisionMap;
    std::unique_ptr<SSetMapRequest> mRequest;
    float mTimeOnMap;
    bool mHideLoadingScreen;
    int mLevel;
    CListenerRegistration mListening;
};

}  // namespace Map
