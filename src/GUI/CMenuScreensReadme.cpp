// The readme window.
#include "GUI/CMenuScreens.h"

#include "GUI/CWindow.h"
#include "GUI/MenuLook.h"

namespace GUI {

void CMenuScreens::InitReadmeScreen()
{
    if (!mReadmeScreen)
        mReadmeScreen = MenuLook::MakeLeastScreen(this, "readme-screen");
}

}  // namespace GUI
