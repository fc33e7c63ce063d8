#include "GUI/CSaveScreen.h"

#include "GUI/CWindow.h"
#include "GUI/MenuLook.h"

namespace GUI {

CSaveScreen::CSaveScreen(CScreens* owner) : mWindow(MenuLook::MakeLeastScreen(owner, "save-screen"))
{
}

void CSaveScreen::SetVisible(bool visible)
{
    mWindow->SetVisible(visible, true);
}

}  // namespace GUI
