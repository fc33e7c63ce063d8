// A monster. So far only what the object manager needs to create and delete
// one. Owned by CPhysicalManager.
#pragma once

#include "Logic/CActor.h"

class CEnemy : public CActor
{
public:
    explicit CEnemy(const std::wstring& uniqueId);
};
