#include "Map/MapLimits.h"

#include "Map/MapMessages.h"

namespace Map {

bool CheckMapSize(long long width, long long height, const std::string& what)
{
    if (width < 1 || height < 1) {
        ReportMapProblem(L"Invalid map size (%lld x %lld) for map %s", width, height, what.c_str());
        return false;
    }
    if (width > MAX_MAP_SIDE || height > MAX_MAP_SIDE || width * height > MAX_MAP_TILES) {
        // The limits go on a line of their own: the console cuts lines at 70 characters.
        ReportMapProblem(L"Maps have at most %lld tiles a side, %lld in all\nMap %s is too large: %lld x %lld tiles",
                         MAX_MAP_SIDE, MAX_MAP_TILES, what.c_str(), width, height);
        return false;
    }
    return true;
}

}  // namespace Map
