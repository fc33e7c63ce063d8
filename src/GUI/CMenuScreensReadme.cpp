// The readme window: one long localised text in a scrolling panel.
#include "GUI/CMenuScreens.h"

#include "GUI/CScrollPanel.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/MenuLook.h"

namespace GUI {

// Runs its body once: the first call sets mReadmeScreen, so later calls return without building a
// second set of widgets.
void CMenuScreens::InitReadmeScreen()
{
    if (mReadmeScreen)
        return;
    CWindow* window = MenuLook::MakeScrollingScreen(this, "readme");
    mReadmeScreen = window;
    CScrollPanel* panel = MenuLook::FindScrollPanel(window, "readme-panel");
    CLocalizator* locale = CLocalizator::GetSingleton();
    CTextArea* text = panel->CreateTextArea("readme-panel-text");
    // The text takes the panel's full width and a height of 0, which SetAutoHeight then replaces
    // with the height the text needs.
    text->SetPosition(0, 0, 100, 0);
    text->SetAutoHeight();
    text->SetFont(locale->GetFont(LFT_DIALOG), locale->GetFontSize("README_TEXT"), GU_PIXELS);
    text->SetText(locale->GetText("README_TEXT"));
}

}  // namespace GUI
