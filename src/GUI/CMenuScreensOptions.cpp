// The options window.
#include "GUI/CMenuScreens.h"

#include "GUI/CWindow.h"
#include "GUI/MenuLook.h"

namespace GUI {

void CMenuScreens::InitOptions()
{
    if (!mOptions)
        mOptions = MenuLook::MakeLeastScreen(this, "options");
}

}  // namespace GUI
