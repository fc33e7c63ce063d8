// The save and load screen: its window "save-screen" of the GUI root, with an
// exit button that goes back through the screen set that owns it. The menu
// screens own one; the widgets belong to the GUI root.
#pragma once

namespace GUI {

class CScreens;
class CWindow;

class CSaveScreen
{
public:
    explicit CSaveScreen(CScreens* owner);

    // The whole screen, its children with it.
    void SetVisible(bool visible);

private:
    CWindow* mWindow;
};

}  // namespace GUI
