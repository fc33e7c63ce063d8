// A projectile. So far only what the object manager needs to create and
// delete one. Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CBullet : public CPhysical
{
public:
    explicit CBullet(const std::wstring& uniqueId);
};
