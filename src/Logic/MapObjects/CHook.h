// A hook. So far only what the object manager needs to create and delete one.
// Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CHook : public CPhysical
{
public:
    explicit CHook(const std::wstring& uniqueId);
};
