// Receives joystick events from the main loop; registered with CGame::AddJoyListener.
#pragma once

#include "GameEvents.h"

class IJoyListener
{
public:
    virtual ~IJoyListener() {}
    virtual void JoyButtonPressed(const SJoyButtonEvent&) {}
    virtual void JoyButtonReleased(const SJoyButtonEvent&) {}
    virtual void JoyMoved(const SJoyMoveEvent&) {}
};
