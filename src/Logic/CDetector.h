// A short-lived collision probe. So far only what the object manager needs to
// create and delete one. Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CDetector : public CPhysical
{
public:
    explicit CDetector(const std::wstring& uniqueId);
};
