// A wall. So far only what the object manager needs to create and delete one.
// Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CWall : public CPhysical
{
public:
    explicit CWall(const std::wstring& uniqueId);
};
