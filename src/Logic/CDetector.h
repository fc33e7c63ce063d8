// A short-lived collision probe. So far only what the object manager needs to
// create and delete one, and the touch the collision pass reports; its
// behaviours come with the detectors. Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CDetector : public CPhysical
{
public:
    explicit CDetector(const std::wstring& uniqueId);

    // Something overlaps the detector. Does nothing yet.
    virtual void HandleCollision(CPhysical* other);
};
