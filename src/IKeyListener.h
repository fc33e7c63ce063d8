// Receives key events from the main loop; registered with CGame::AddKeyListener.
#pragma once

#include "GameEvents.h"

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
