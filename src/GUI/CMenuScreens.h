// The game's named menu screens. For now only the flags that start-up sets.
#pragma once

#include <vector>

namespace GUI {

class CMenuScreens
{
public:
    // Flag 1 cleared makes the main menu offer the map editor.
    void SetFlag(unsigned flag, bool value);
    bool GetFlag(unsigned flag) const;

private:
    std::vector<bool> mFlags;
};

}  // namespace GUI
