// The game-over window: the full-screen picture after the party has died, with
// a button to the load-game screen and one back to the main menu.
#include "GUI/CGameScreens.h"

#include "GUI/CButton.h"
#include "GUI/CRoot.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/CLogic.h"

namespace GUI {

namespace {

const unsigned int kGameOverLayer = 16;

std::string NarrowedPath(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

CButton* MakeGameOverButton(CWindow* window, const std::string& name, const char* caption, float x)
{
    CLocalizator* locale = CLocalizator::GetSingleton();
    CButton* button = window->CreateButton(name);
    button->SetImage("data/GUI/btn-blank.png", "data/GUI/btn-blankd.png", "");
    button->SetText(locale->GetText(caption));
    button->SetFont(locale->GetFont(LFT_MENU), 50.0f, GU_PERCENT);
    button->SetCenter(true);
    button->SetPosition(x, 90.0f, 20.0f, 6.0f);
    return button;
}

}  // namespace

void CGameScreens::InitGameOver()
{
    if (mGameOver)
        return;
    CWindow* window = CRoot::GetSingleton()->CreateWindow("game-over", true, kGameOverLayer);
    window->SetBackgroundImage(NarrowedPath(CLocalizator::GetSingleton()->GetText("GUI_POSTMORTEM_BG")));
    window->SetPosition(0.0f, 0.0f, 100.0f, 100.0f);

    CButton* load = MakeGameOverButton(window, "load-game-button", "MENU_LOAD_GAME", 20.0f);
    CScreens* screens = this;
    load->mOnClickString = fastdelegate::MakeDelegate(screens, &CScreens::Show);
    load->mClickString = L"load-game";

    CButton* exit = MakeGameOverButton(window, "exit-button", "MENU_EXIT", 60.0f);
    exit->mOnClick = fastdelegate::MakeDelegate(this, &CGameScreens::CheckRestart);
    mGameOver = window;
}

void CGameScreens::CheckRestart()
{
    // Asked at the click: the window may be built while the game logic is still being made.
    CLogic::GetSingleton()->CheckRestart();
}

}  // namespace GUI
