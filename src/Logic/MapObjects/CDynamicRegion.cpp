#include "Logic/MapObjects/CDynamicRegion.h"

#include "Logic/Conditions/CCondition.h"
#include "Map/CMapManager.h"

CDynamicRegion::CDynamicRegion(const std::wstring& uniqueId) : CPhysical(uniqueId)
{
}

void CDynamicRegion::SetNextMap(const std::string* nextMap, const std::string* nextMapRegion)
{
    mNextMap = nextMap;
    mNextMapRegion = nextMapRegion;
}

void CDynamicRegion::Trigger(CPlayer*)
{
    if (!mNextMap || (mCondition && !mCondition->SpecificCheck()))
        return;
    Map::CMapManager* maps = Map::CMapManager::GetSingleton();
    if (*mNextMap == "@RANDOM")
        maps->NextMap();
    else
        maps->ScheduleSetMap(*mNextMap, true, mNextMapRegion ? *mNextMapRegion : std::string());
}
