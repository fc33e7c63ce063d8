// Loot lying on the map. So far only what the object manager needs and the
// touch the collision pass reports; picking up comes with the loot. Owned by
// CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CPlayer;

class CLoot : public CPhysical
{
public:
    explicit CLoot(const std::wstring& uniqueId);

    // A player touches the loot. Does nothing yet.
    virtual void HandleCollision(CPlayer* player);
};
