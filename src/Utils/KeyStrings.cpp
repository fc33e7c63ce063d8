/*
 * Translates between stored key codes and their short names, and fetches the localised description
 * of a bindable action. Both directions scan the same table from the top until the row with code
 * -1, so a name that is shown for a key can be turned back into its code. The table is constant
 * and the lookups keep no state. Descriptions do not use it: their text comes from the localizer
 * under a key built from the bind name.
 */
#include "Utils/KeyStrings.h"

#include "GUI/Localization/CLocalizator.h"
#include "Utils/KeyCodes.h"
#include "Utils/StringUtils.h"

#include <cstdint>

namespace {
struct SKeyName
{
    // Code -1 ends both scans, so a new row belongs before the end mark, and the array size has to
    // grow with it.
    int32_t code;
    const char* name;
};

// 100 named rows and the end mark. Escape, the system and menu keys, F13-F15,
// Pause and every joystick slot have no name.
const SKeyName keysArray[101] = {
    {'a', "A"}, {'b', "B"}, {'c', "C"}, {'d', "D"}, {'e', "E"}, {'f', "F"}, {'g', "G"},
    {'h', "H"}, {'i', "I"}, {'j', "J"}, {'k', "K"}, {'l', "L"}, {'m', "M"}, {'n', "N"},
    {'o', "O"}, {'p', "P"}, {'q', "Q"}, {'r', "R"}, {'s', "S"}, {'t', "T"}, {'u', "U"},
    {'v', "V"}, {'w', "W"}, {'x', "X"}, {'y', "Y"}, {'z', "Z"},
    {'0', "0"}, {'1', "1"}, {'2', "2"}, {'3', "3"}, {'4', "4"},
    {'5', "5"}, {'6', "6"}, {'7', "7"}, {'8', "8"}, {'9', "9"},
    {KeyCodes::LControl, "LCtrl"}, {KeyCodes::LShift, "LShift"}, {KeyCodes::LAlt, "LAlt"},
    {KeyCodes::RControl, "RCtrl"}, {KeyCodes::RShift, "RShift"}, {KeyCodes::RAlt, "RAlt"},
    {KeyCodes::LBracket, "["}, {KeyCodes::RBracket, "]"}, {KeyCodes::Semicolon, ";"}, {KeyCodes::Comma, ","},
    {KeyCodes::Period, "."}, {KeyCodes::Quote, "'"},
    {KeyCodes::Slash, "/"}, {KeyCodes::Backslash, "\\"}, {KeyCodes::Tilde, "~"}, {KeyCodes::Equal, "="},
    {KeyCodes::Dash, "_"},
    {KeyCodes::Space, "Space"}, {KeyCodes::Return, "Enter"}, {KeyCodes::Backspace, "Bkspc"}, {KeyCodes::Tab, "Tab"},
    {KeyCodes::PageUp, "PgUp"},
    {KeyCodes::PageDown, "PgDn"}, {KeyCodes::End, "End"}, {KeyCodes::Home, "Home"}, {KeyCodes::Insert, "Ins"},
    {KeyCodes::Delete, "Del"},
    {KeyCodes::Add, "Num+"}, {KeyCodes::Subtract, "Num-"}, {KeyCodes::Multiply, "Num*"}, {KeyCodes::Divide, "Num/"},
    {KeyCodes::Left, "Left"}, {KeyCodes::Right, "Right"}, {KeyCodes::Up, "Up"}, {KeyCodes::Down, "Down"},
    {KeyCodes::Numpad0, "Num0"}, {KeyCodes::Numpad1, "Num1"}, {KeyCodes::Numpad2, "Num2"},
    {KeyCodes::Numpad3, "Num3"}, {KeyCodes::Numpad4, "Num4"},
    {KeyCodes::Numpad5, "Num5"}, {KeyCodes::Numpad6, "Num6"}, {KeyCodes::Numpad7, "Num7"},
    {KeyCodes::Numpad8, "Num8"}, {KeyCodes::Numpad9, "Num9"},
    {KeyCodes::F1, "F1"}, {KeyCodes::F2, "F2"}, {KeyCodes::F3, "F3"}, {KeyCodes::F4, "F4"}, {KeyCodes::F5, "F5"},
    {KeyCodes::F6, "F6"},
    {KeyCodes::F7, "F7"}, {KeyCodes::F8, "F8"}, {KeyCodes::F9, "F9"}, {KeyCodes::F10, "F10"}, {KeyCodes::F11, "F11"},
    {KeyCodes::F12, "F12"},
    {KeyCodes::LeftMouse, "LMB"}, {KeyCodes::RightMouse, "RMB"}, {KeyCodes::MiddleMouse, "MMB"},
    {KeyCodes::ExtraMouse1, "XMB1"}, {KeyCodes::ExtraMouse2, "XMB2"},
    {KeyCodes::WheelDown, "WheelDown"}, {KeyCodes::WheelUp, "WheelUp"},
    {KeyCodes::Unknown, ""}};
}  // namespace

namespace KeyStrings {

int StringToKey(const std::string& name)
{
    // The loop stops before the end mark's name is compared, so an empty string gives -1 by
    // falling through. "A" gives 97, while "a" matches no row.
    for (const SKeyName* row = keysArray; row->code != -1; ++row) {
        if (name == row->name)
            return row->code;
    }
    return -1;
}

std::string KeyToString(int code)
{
    // Asking for -1 finds no row, because the scan ends there, and so returns the empty string
    // like any unnamed code.
    for (const SKeyName* row = keysArray; row->code != -1; ++row) {
        if (row->code == code)
            return row->name;
    }
    return std::string();
}

std::wstring GetBindDesc(const std::string& bindName)
{
    // A bind called "jump" is looked up as "CTRL_JUMP_DESC".
    std::string key = "CTRL_" + StringUtils::ToUpper(bindName) + "_DESC";
    return CLocalizator::GetSingleton()->GetText(key.c_str());
}

}  // namespace KeyStrings
