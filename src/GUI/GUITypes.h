// The shared enumerations of the widget framework: widget types, the two
// geometry units and the mouse events the GUI root sends to widgets.
#pragma once

namespace GUI {

enum guiType
{
    GT_ROOT = 0,
    GT_WINDOW = 1,
    GT_BUTTON = 2,
    GT_PROGRESS_BAR = 3,
    GT_TEXT_AREA = 4,
    GT_CHECK_BOX = 5,
    GT_SCROLL_BAR = 6,
    GT_DROP_LIST = 7,
    GT_IMAGE_BOX = 8,
    GT_MULTIPANEL = 9,
    GT_ABILITY_TREE = 10,
    GT_SCROLL_PANEL = 11,
    GT_EDITOR_RESOURCE_PANEL = 12,
    GT_KEY_READER = 13,
    GT_ABILITY_SLOT = 14,
    GT_ANIMATED_IMAGE = 15,
    GT_INVENTORY = 16,
    GT_ITEM_SLOT = 17
};

// Percent values are stored as fractions (times 0.01); pixels as given.
enum guiUnit
{
    GU_PERCENT = 0,
    GU_PIXELS = 1
};

enum mouseEvent
{
    ME_LEFT_PRESSED = 0,
    ME_RIGHT_PRESSED = 1,
    ME_LEFT_RELEASED = 2,
    ME_RIGHT_RELEASED = 3,
    ME_MOVED = 4,
    ME_FOCUS_GAINED = 5,
    ME_FOCUS_LOST = 6,
    ME_DEACTIVATED = 7,
    ME_DROPPED_ON = 8,
    ME_DOUBLE_CLICK = 9,
    ME_MIDDLE_PRESSED = 10,
    ME_X1_PRESSED = 11,
    ME_X2_PRESSED = 12,
    ME_MIDDLE_RELEASED = 13,
    ME_X1_RELEASED = 14,
    ME_X2_RELEASED = 15,
    ME_WHEEL_DOWN = 16,
    ME_WHEEL_UP = 17,
    ME_COUNT = 18
};

// A quick second click arrives as a double click; a widget without a use of
// its own for double clicks takes it as the press it is.
inline bool IsLeftPress(mouseEvent event)
{
    return event == ME_LEFT_PRESSED || event == ME_DOUBLE_CLICK;
}

}  // namespace GUI
