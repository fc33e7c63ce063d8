// How a system's particles mix with what lies under them. The numbers are the
// particles file's; the renderer turns them into the window library's modes.
#pragma once

namespace part {

enum EBlendMode
{
    BLEND_ALPHA = 0,     // "normal"
    BLEND_ADD = 1,       // "add"
    BLEND_MULTIPLY = 2,  // "multiply"
    BLEND_NONE = 3       // "none"
};

}  // namespace part
