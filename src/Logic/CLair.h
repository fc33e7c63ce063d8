// A monster lair. So far only what the object manager needs to create and
// delete one. Owned by CPhysicalManager.
#pragma once

#include "Logic/CActor.h"

class CLair : public CActor
{
public:
    explicit CLair(const std::wstring& uniqueId);
};
