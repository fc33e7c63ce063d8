// Receives mouse events from the main loop; registered with CGame::AddMouseListener.
#pragma once

#include "GameEvents.h"

// Where a listener hears a mouse event among the others (CGame::AddMouseListener).
enum class EMouseOrder
{
    Gui,  // before every other: the game's listeners can then tell whether a widget took the event
    Game,
};

class IMouseListener
{
public:
    virtual ~IMouseListener() {}
    virtual void MousePressed(const SMouseButtonEvent&) {}
    virtual void MouseReleased(const SMouseButtonEvent&) {}
    virtual void MouseMoved(const SMouseMoveEvent&) {}
    virtual void MouseWheelMoved(const SMouseWheelEvent&) {}
};
