// The game's own input event records. Key codes use the stored numbering of
// Utils/KeyCodes.h, the one of the options file and the key tables.
// SFML's events are turned into these in one place, CEventTranslator.
#pragma once

struct SKeyEvent
{
    int Code = 0;
    bool Alt = false;
    bool Control = false;
    bool Shift = false;
    // A press of a key already down: the system repeats a key held long.
    bool Repeat = false;
};

// One typed character, as the window's text input delivers it (layout, Shift
// and dead keys already applied).
struct STextEvent
{
    wchar_t Unicode = 0;
};

struct SMouseButtonEvent
{
    int Button = 0;  // 0 left, 1 right, 2 middle, 3 and 4 the extra buttons
    int X = 0;
    int Y = 0;
};

struct SMouseMoveEvent
{
    int X = 0;
    int Y = 0;
};

struct SMouseWheelEvent
{
    int Delta = 0;  // notches, positive away from the player
};

struct SJoyButtonEvent
{
    unsigned JoystickId = 0;  // 0 to 2
    unsigned Button = 0;
};

struct SJoyMoveEvent
{
    unsigned JoystickId = 0;
    int Axis = 0;  // 0 X, 1 Y, 2 Z, 3 R, 4 U, 5 V, 6 POV
    float Position = 0.0f;
};
