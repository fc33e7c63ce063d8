// The bestiary window.
#include "GUI/CMenuScreens.h"

#include "GUI/CWindow.h"
#include "GUI/MenuLook.h"

namespace GUI {

void CMenuScreens::InitBestiaryScreen()
{
    if (!mBestiaryScreen)
        mBestiaryScreen = MenuLook::MakeLeastScreen(this, "bestiary-screen");
}

}  // namespace GUI
