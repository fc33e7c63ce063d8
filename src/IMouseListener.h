// Receives mouse events from the main loop; registered with CGame::AddMouseListener.
#pragma once

#include "GameEvents.h"

class IMouseListener
{
public:
    virtual ~IMouseListener() {}
    virtual void MousePressed(const SMouseButtonEvent&) {}
    virtual void MouseReleased(const SMouseButtonEvent&) {}
    virtual void MouseMoved(const SMouseMoveEvent&) {}
    virtual void MouseWheelMoved(const SMouseWheelEvent&) {}
};
