// A destructible obstacle. So far only what the object manager needs to
// create and delete one. Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CObstacle : public CPhysical
{
public:
    explicit CObstacle(const std::wstring& uniqueId);
};
