// The key-binding windows of players 0 and 1.
#include "GUI/CMenuScreens.h"

#include "GUI/CWindow.h"
#include "GUI/MenuLook.h"

#include <string>

namespace GUI {

void CMenuScreens::InitBindingOptions()
{
    for (int i = 0; i < 2; ++i)
        if (!mBindingOptions[i])
            mBindingOptions[i] = MenuLook::MakeLeastScreen(this, "binding-options" + std::to_string(i));
}

}  // namespace GUI
