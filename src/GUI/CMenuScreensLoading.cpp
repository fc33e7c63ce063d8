// The menu loading window and the menus' save and load screen.
#include "GUI/CMenuScreens.h"

#include "CGameOptions.h"
#include "GUI/CSaveScreen.h"
#include "GUI/CWindow.h"
#include "GUI/MenuLook.h"

namespace GUI {

void CMenuScreens::InitSaveScreen()
{
    if (!mSaveScreen)
        mSaveScreen = std::make_unique<CSaveScreen>(this);
}

void CMenuScreens::UpdateSaveScreen(bool save)
{
    if (mSaveScreen)
        mSaveScreen->UpdateSlots(save);
}

void CMenuScreens::InitLoadingScreen()
{
    if (!mLoadingScreen)
        mLoadingScreen = MenuLook::MakeMenuWindow("loading-screen", MenuLook::kLoadingBackground);
}

// Each step the distance left to the right edge shrinks to 95 % and one pixel
// more: quick at first, slower towards the edge.
bool CMenuScreens::HideLoadingScreen(bool slide)
{
    if (!mLoadingScreen)
        return false;
    if (!slide)
        mLoadingScreen->SetVisible(false, true);
    if (!mLoadingScreen->GetVisible())
        return false;
    const float width = static_cast<float>(CGameOptions::GetSingleton()->mWidth);
    float& x = mLoadingScreen->mScrollOffset.x;
    mLoadingScreen->mScrollOffset.y = 0.0f;
    x = width - 0.95f * (width - x) + 1.0f;
    if (x >= width) {
        x = 0.0f;
        mLoadingScreen->SetVisible(false, true);
    }
    return mLoadingScreen->GetVisible();
}

}  // namespace GUI
