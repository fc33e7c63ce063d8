// A trigger region. So far only what the object manager needs and the entry
// the collision pass reports; map switches and effects come with the regions.
// Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CPlayer;

class CDynamicRegion : public CPhysical
{
public:
    explicit CDynamicRegion(const std::wstring& uniqueId);

    // A player overlaps the region (and is not blocked). Does nothing yet.
    virtual void Trigger(CPlayer* player);
    // While the trigger cooldown runs and the region's condition holds; never yet.
    bool IsTriggered() const { return false; }

    // Degrees: the facing of players placed at the region.
    float GetEntryRotation() const { return mEntryRotation; }
    void SetEntryRotation(float degrees) { mEntryRotation = degrees; }

private:
    float mEntryRotation = 0.0f;
};
