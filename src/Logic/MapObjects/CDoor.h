// A door, open or closed. So far only what the object manager needs and the
// passage the collision pass asks about; conditions, effects and animations
// come with the doors. Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CDoor : public CPhysical
{
public:
    enum DoorState
    {
        dsOpening = 0,
        dsOpen = 1,
        dsClosing = 2,
        dsClosed = 3
    };

    explicit CDoor(const std::wstring& uniqueId);

    // Open for passage.
    bool LetThrough() const { return mState == dsOpen; }
    bool GetOpened() const { return LetThrough(); }
    void SetOpened(bool opened) { mState = opened ? dsOpen : dsClosed; }

private:
    DoorState mState;
};
