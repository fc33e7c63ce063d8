// The current-map manager: the map level that the FPS text shows and the scene
// index of the current map, which it owns and steps every frame. Maps
// themselves come with the map loader.
#pragma once

#include "IFrameListener.h"
#include "Utils/CSingleton.h"

#include <memory>

class CQuadTreeSceneManager;

namespace Map {

class CMapManager : public CSingleton<CMapManager>, public IFrameListener
{
public:
    CMapManager();
    ~CMapManager() override;

    // Re-files what moved, then culls against the world view.
    void FrameStarted(float step) override;
    bool FramesDuringPause(EPauseVariant variant) override;

    int GetCurrentMapLevel() const { return mLevel; }
    CQuadTreeSceneManager* GetSceneManager() { return mSceneManager.get(); }
    // Logic time since the current map was set.
    float GetTimeOnMap() const { return mTimeOnMap; }

private:
    int mLevel;
    float mTimeOnMap;
    std::unique_ptr<CQuadTreeSceneManager> mSceneManager;
};

}  // namespace Map
