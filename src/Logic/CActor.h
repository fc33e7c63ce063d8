// A game object that lives. So far only what the object manager needs to
// create and delete one; actors want a shadow. Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CActor : public CPhysical
{
public:
    explicit CActor(const std::wstring& uniqueId);
};
