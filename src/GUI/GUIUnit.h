// Units of widget sizes and positions.
#pragma once

namespace GUI {

enum guiUnit
{
    UNIT_PERCENT = 0,
    UNIT_PIXEL = 1
};

}  // namespace GUI
