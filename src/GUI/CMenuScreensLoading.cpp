// The menu loading window and the menus' save and load screen.
#include "GUI/CMenuScreens.h"

#include "GUI/CSaveScreen.h"
#include "GUI/CWindow.h"
#include "GUI/MenuLook.h"

namespace GUI {

void CMenuScreens::InitSaveScreen()
{
    if (!mSaveScreen)
        mSaveScreen = std::make_unique<CSaveScreen>(this);
}

void CMenuScreens::InitLoadingScreen()
{
    if (!mLoadingScreen)
        mLoadingScreen = MenuLook::MakeMenuWindow("loading-screen", MenuLook::kLoadingBackground);
}

}  // namespace GUI
