// The base of the game's screen sets: a named screen is shown, or the one
// before it. Buttons bind these virtually, so they reach the derived set.
#pragma once

#include <string>

namespace GUI {

class CScreens
{
public:
    virtual ~CScreens() = default;
    virtual void Show(const std::wstring& name) = 0;
    virtual void ShowPrevious() = 0;
};

}  // namespace GUI
