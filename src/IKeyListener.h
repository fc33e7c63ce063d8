// Receives key events from the main loop; registered with CGame::AddKeyListener.
#pragma once

#include "GameEvents.h"

// Where a listener hears a key among the others (CGame::AddKeyListener).
enum class EKeyOrder
{
    Capture,  // before every other: an input field that is waiting takes the key first
    Game,
};

class IKeyListener
{
public:
    virtual ~IKeyListener() {}
    virtual void KeyPressed(const SKeyEvent&) {}
    virtual void KeyReleased(const SKeyEvent&) {}
    // Typed text comes from here, never from key codes: the stored key codes
    // 256-320 coincide with letters and would type them.
    virtual void TextEntered(const STextEvent&) {}
};
