// A trigger region. So far only what the object manager needs to create and
// delete one. Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CDynamicRegion : public CPhysical
{
public:
    explicit CDynamicRegion(const std::wstring& uniqueId);
};
