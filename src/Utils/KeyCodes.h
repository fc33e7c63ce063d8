// The stored key numbering, the one vocabulary of the options file, the bind
// tables, the key names and every listener: letters are their lower-case
// character (97-122), digits theirs (48-57), special keys run from Escape (256)
// to Pause (320) in the window library's order, then come the mouse buttons
// and the wheel (321-327) and the joystick slots (328 on). CEventTranslator
// turns the window's keys into these.
#pragma once

namespace KeyCodes {

enum EKeyCode : int
{
    Unknown = -1,

    FirstLetter = 'a',
    LastLetter = 'z',
    FirstDigit = '0',
    LastDigit = '9',

    Escape = 256,
    LControl,
    LShift,
    LAlt,
    LSystem,
    RControl,
    RShift,
    RAlt,
    RSystem,
    Menu,
    LBracket,
    RBracket,
    Semicolon,
    Comma,
    Period,
    Quote,
    Slash,
    Backslash,
    Tilde,
    Equal,
    Dash,
    Space,
    Return,
    Backspace,
    Tab,
    PageUp,
    PageDown,
    End,
    Home,
    Insert,
    Delete,
    Add,
    Subtract,
    Multiply,
    Divide,
    Left,
    Right,
    Up,
    Down,
    Numpad0,
    Numpad1,
    Numpad2,
    Numpad3,
    Numpad4,
    Numpad5,
    Numpad6,
    Numpad7,
    Numpad8,
    Numpad9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    F13,
    F14,
    F15,
    Pause,

    // The bind tables go on past the keyboard with these.
    LeftMouse,
    RightMouse,
    MiddleMouse,
    ExtraMouse1,
    ExtraMouse2,
    WheelDown,
    WheelUp,
    FirstJoystick
};

// The keys the console answers whatever has the keys: F11 opens and closes
// it, F5 to F8 run its scripts. They are no keys to bind.
constexpr bool IsConsoleKey(int code)
{
    return code == F11 || (code >= F5 && code <= F8);
}

static_assert(Pause == 320 && LeftMouse == 321 && WheelUp == 327 && FirstJoystick == 328,
              "the stored numbering is fixed by the options files already written");

}  // namespace KeyCodes
