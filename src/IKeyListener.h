// Receives key events from the main loop; registered with CGame::AddKeyListener.
#pragma once

#include "GameEvents.h"

class IKeyListener
{
public:
    virtual ~IKeyListener() {}
    virtual void KeyPressed(const SKeyEvent&) {}
    virtual void KeyReleased(const SKeyEvent&) {}
};
