#include "Utils/KeyStrings.h"

#include "GUI/Localization/CLocalizator.h"
#include "Utils/StringUtils.h"

#include <cstdint>

namespace {
struct SKeyName
{
    int32_t code;
    const char* name;
};

// 100 named rows and the end mark. Escape, the system and menu keys, F13-F15,
// Pause and every joystick slot have no name.
const SKeyName keysArray[101] = {
    {97, "A"}, {98, "B"}, {99, "C"}, {100, "D"}, {101, "E"}, {102, "F"}, {103, "G"},
    {104, "H"}, {105, "I"}, {106, "J"}, {107, "K"}, {108, "L"}, {109, "M"}, {110, "N"},
    {111, "O"}, {112, "P"}, {113, "Q"}, {114, "R"}, {115, "S"}, {116, "T"}, {117, "U"},
    {118, "V"}, {119, "W"}, {120, "X"}, {121, "Y"}, {122, "Z"},
    {48, "0"}, {49, "1"}, {50, "2"}, {51, "3"}, {52, "4"},
    {53, "5"}, {54, "6"}, {55, "7"}, {56, "8"}, {57, "9"},
    {257, "LCtrl"}, {258, "LShift"}, {259, "LAlt"}, {261, "RCtrl"}, {262, "RShift"}, {263, "RAlt"},
    {266, "["}, {267, "]"}, {268, ";"}, {269, ","}, {270, "."}, {271, "'"},
    {272, "/"}, {273, "\\"}, {274, "~"}, {275, "="}, {276, "_"},
    {277, "Space"}, {278, "Enter"}, {279, "Bkspc"}, {280, "Tab"}, {281, "PgUp"},
    {282, "PgDn"}, {283, "End"}, {284, "Home"}, {285, "Ins"}, {286, "Del"},
    {287, "Num+"}, {288, "Num-"}, {289, "Num*"}, {290, "Num/"},
    {291, "Left"}, {292, "Right"}, {293, "Up"}, {294, "Down"},
    {295, "Num0"}, {296, "Num1"}, {297, "Num2"}, {298, "Num3"}, {299, "Num4"},
    {300, "Num5"}, {301, "Num6"}, {302, "Num7"}, {303, "Num8"}, {304, "Num9"},
    {305, "F1"}, {306, "F2"}, {307, "F3"}, {308, "F4"}, {309, "F5"}, {310, "F6"},
    {311, "F7"}, {312, "F8"}, {313, "F9"}, {314, "F10"}, {315, "F11"}, {316, "F12"},
    {321, "LMB"}, {322, "RMB"}, {323, "MMB"}, {324, "XMB1"}, {325, "XMB2"},
    {326, "WheelDown"}, {327, "WheelUp"},
    {-1, ""}};
}  // namespace

namespace KeyStrings {

int StringToKey(const std::string& name)
{
    for (const SKeyName* row = keysArray; row->code != -1; ++row) {
        if (name == row->name)
            return row->code;
    }
    return -1;
}

std::string KeyToString(int code)
{
    for (const SKeyName* row = keysArray; row->code != -1; ++row) {
        if (row->code == code)
            return row->name;
    }
    return std::string();
}

std::wstring GetBindDesc(const std::string& bindName)
{
    std::string key = "CTRL_" + StringUtils::ToUpper(bindName) + "_DESC";
    return CLocalizator::GetSingleton()->GetText(key.c_str());
}

}  // namespace KeyStrings
