// A player character. So far only what the object manager needs to create
// and delete one. Owned by CPhysicalManager.
#pragma once

#include "Logic/CActor.h"

class CPlayer : public CActor
{
public:
    explicit CPlayer(const std::wstring& uniqueId);
};
