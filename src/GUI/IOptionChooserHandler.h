// What an in-game option chooser calls back: the choice of an option and a
// per-frame step while it serves the handler. Shared by reference count: the
// object that made the handler and the chooser serving it each hold a
// Memory::RefCntPtr; the last to let go deletes it.
#pragma once

#include "Utils/Memory/CRefPoolable.h"
#include "Utils/Memory/CSafePtr.h"
#include "Utils/Memory/RefCntPtr.h"

class CInGameOptionChooser;
class CPhysical;

class IOptionChooserHandler : public Memory::CRefPoolable
{
public:
    IOptionChooserHandler() : mChooser(nullptr) {}
    IOptionChooserHandler(const IOptionChooserHandler&) = delete;
    IOptionChooserHandler& operator=(const IOptionChooserHandler&) = delete;

    virtual void OptionSelected(unsigned long option) = 0;
    virtual void Update(float) {}

    // Set by the chooser the handler is attached to; the chooser clears its own
    // link when it lets the handler go.
    CInGameOptionChooser* mChooser;
    Memory::CSafePtr<CPhysical> mPlayer;
};
