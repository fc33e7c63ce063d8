// Loot lying on the map. So far only what the object manager needs to create
// and delete one. Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CLoot : public CPhysical
{
public:
    explicit CLoot(const std::wstring& uniqueId);
};
