// A non-player character. So far only what the object manager needs to
// create and delete one. Owned by CPhysicalManager.
#pragma once

#include "Logic/CActor.h"

class CNPC : public CActor
{
public:
    explicit CNPC(const std::wstring& uniqueId);
};
