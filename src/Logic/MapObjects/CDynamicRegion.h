// A trigger region. So far only what the object manager needs, the entry the
// collision pass reports and the map switch it leads to; cool-down and effects
// come with the regions. Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

#include <string>

class CPlayer;
class CCondition;
class CEffectHandle;

class CDynamicRegion : public CPhysical
{
public:
    explicit CDynamicRegion(const std::wstring& uniqueId);

    // A player overlaps the region (and is not blocked): with a next map and
    // its condition holding, the switch to that map is scheduled.
    virtual void Trigger(CPlayer* player);

    // The texts belong to the map's region descriptor, which outlives the region.
    void SetNextMap(const std::string* nextMap, const std::string* nextMapRegion);
    void SetCondition(CCondition* condition) { mCondition = condition; }
    void SetEffectOnEnter(CEffectHandle* effect) { mEffectOnEnter = effect; }
    const std::string* GetNextMap() const { return mNextMap; }
    const std::string* GetNextMapRegion() const { return mNextMapRegion; }
    CCondition* GetCondition() const { return mCondition; }
    CEffectHandle* GetEffectOnEnter() const { return mEffectOnEnter; }

    // While the trigger cooldown runs and the region's condition holds; never yet.
    bool IsTriggered() const { return false; }

    // Degrees: the facing of players placed at the region.
    float GetEntryRotation() const { return mEntryRotation; }
    void SetEntryRotation(float degrees) { mEntryRotation = degrees; }

private:
    const std::string* mNextMap = nullptr;
    const std::string* mNextMapRegion = nullptr;
    CCondition* mCondition = nullptr;
    CEffectHandle* mEffectOnEnter = nullptr;
    float mEntryRotation = 0.0f;
};
