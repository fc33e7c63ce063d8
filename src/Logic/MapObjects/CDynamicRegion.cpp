#include "Logic/MapObjects/CDynamicRegion.h"

#include "Logic/Conditions/CCondition.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Map/CMap.h"
#include "Map/CMapManager.h"
#include "Rendering/CPrimitivesDrawer.h"
#include "Utils/FileUtils.h"

#include <algorithm>
#include <cstdio>

CDynamicRegion::CDynamicRegion(const std::wstring& uniqueId) : CPhysical(uniqueId)
{
    SetCategory(PHYSICAL_REGION);
}

CDynamicRegion::~CDynamicRegion()
{
    // The descriptor owns the condition; it only stops being polled for this region.
    if (mCondition) {
        mCondition->Unregister();
        mCondition->Reset();
    }
}

void CDynamicRegion::SetNextMap(const std::string* nextMap, const std::string* nextMapRegion)
{
    mNextMap = nextMap;
    mNextMapRegion = nextMapRegion;
}

void CDynamicRegion::SetCondition(CCondition* condition)
{
    if (mCondition) {
        mCondition->Unregister();
        mCondition->Reset();
    }
    mCondition = condition;
    if (mCondition) {
        mCondition->Register();
        mCondition->Reset();
    }
}

void CDynamicRegion::Trigger(CPlayer*)
{
    mTouched = true;
    const bool switches = mNextMap && !mNextMap->empty();
    // A switch that failed (a map that cannot be read) would otherwise be
    // tried, and the game saved, twice a second while the hero stands here.
    if (mCooldown > 0.0f || (switches && mSwitchTried) || (mCondition && !mCondition->SpecificCheck()))
        return;
    mCooldown = COOLDOWN;
    if (switches) {
        mSwitchTried = true;
        Map::CMapManager* maps = Map::CMapManager::GetSingleton();
        if (*mNextMap == "@RANDOM") {
            maps->NextMap();
            return;
        }
        if (LeadsToItself()) {
            // Switching would put the hero back on this region, twice a second, saving each time.
            if (!mSelfLinkReported)
                fprintf(stderr, "WARNING: region %ls leads to itself in %s; it does nothing\n", mUniqueId.c_str(),
                        mNextMap->c_str());
            mSelfLinkReported = true;
            return;
        }
        fprintf(stderr, "scheduled set map for %s from region %ls\n", mNextMap->c_str(), mUniqueId.c_str());
        maps->ScheduleSetMap(*mNextMap, true, mNextMapRegion ? *mNextMapRegion : std::string());
        return;
    }
    if (mEffectOnEnter)
        mEffectOnEnter->PerformAt(mPosition, Memory::RefCntPtr<CEffectSource>(), Memory::RefCntPtr<CExecutionContext>());
}

bool CDynamicRegion::LeadsToItself() const
{
    const Map::CMap* current = Map::CMapManager::GetSingleton()->GetCurrentMap();
    if (!current || !mNextMapRegion || !FileUtils::IsSameFile(current->GetFilename(), *mNextMap))
        return false;
    return std::wstring(mNextMapRegion->begin(), mNextMapRegion->end()) == mUniqueId;
}

void CDynamicRegion::Update(float step)
{
    if (mDebugDrawing) {
        CPrimitivesDrawer* drawer = CPrimitivesDrawer::GetSingleton();
        if (!mOutlineClass)
            mOutlineClass = drawer->GetClass("region");
        const sf::Vector2f r(mCircleRadius, mCircleRadius);
        drawer->DrawRect(mOutlineClass, mPosition - r, mPosition + r, OUTLINE_LIFETIME);
    }
    if (mCooldown > 0.0f)
        mCooldown = std::max(0.0f, mCooldown - step);
    // The collision pass of the last step found no player here: he left.
    if (!mTouched)
        mSwitchTried = false;
    mTouched = false;
}

bool CDynamicRegion::IsTriggered()
{
    if (mCooldown == 0.0f)
        return false;
    return mCondition ? mCondition->SpecificCheck() : true;
}
