// The current-map manager. For now only the map level that the FPS text shows.
#pragma once

#include "Utils/CSingleton.h"

namespace Map {

class CMapManager : public CSingleton<CMapManager>
{
public:
    CMapManager();
    int GetCurrentMapLevel() const { return mLevel; }

private:
    int mLevel;
};

}  // namespace Map
