// A door. So far only what the object manager needs to create and delete one.
// Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CDoor : public CPhysical
{
public:
    explicit CDoor(const std::wstring& uniqueId);
};
