// The achievements window.
#include "GUI/CMenuScreens.h"

#include "GUI/CWindow.h"
#include "GUI/MenuLook.h"

namespace GUI {

void CMenuScreens::InitAchievementsScreen()
{
    if (!mAchievementsScreen)
        mAchievementsScreen = MenuLook::MakeLeastScreen(this, "achievements-screen");
}

void CMenuScreens::UpdateAchievementsScreen()
{
    // The grid waits for the achievement list.
}

}  // namespace GUI
