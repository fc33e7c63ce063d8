// A projectile. So far only what the object manager needs to create and
// delete one, and the hit the collision pass reports; flight and effects come
// with the bullets. Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CBullet : public CPhysical
{
public:
    explicit CBullet(const std::wstring& uniqueId);

    // The object hit, or null when the bullet left the map. Does nothing yet.
    virtual void HandleCollision(CPhysical* other);
};
