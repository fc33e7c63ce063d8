// Names shown for keys, mouse buttons and the wheel, in the stored key
// numbering of KeyCodes.h, and the localised description of a bindable action.
#pragma once

#include <string>

namespace KeyStrings {

// -1 when no key has that name (names are case-sensitive).
int StringToKey(const std::string& name);
// Empty when the code has no name (Escape, Pause, joystick slots, -1).
std::string KeyToString(int code);
// The localised text of "CTRL_" + the upper-cased bind name + "_DESC".
std::wstring GetBindDesc(const std::string& bindName);

}  // namespace KeyStrings
