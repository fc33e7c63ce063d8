#include "Map/CMapManager.h"

#include <cstdio>

namespace Map {

CMapManager::CMapManager() : mLevel(0)
{
    fprintf(stderr, "CMapManager::CMapManager()\n");
}

}  // namespace Map
