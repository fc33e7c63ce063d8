/*
 * Builds the widgets that menu screens share: windows, captioned buttons, hints and scrolling
 * screens. The larger builders use the smaller ones: MakeScrollingScreen starts from
 * MakeMenuWindow and ends with AddReturnButton, which like AddShowButton makes a plain button and
 * then binds its click. Widgets are found again by name, so names must be unique within a window.
 * Captions and fonts are looked up once, when the widget is made, so the locale has to be loaded
 * before.
 */
#include "GUI/MenuLook.h"

#include "CGameOptions.h"
#include "GUI/CButton.h"
#include "GUI/CRoot.h"
#include "GUI/CScreens.h"
#include "GUI/CScrollBar.h"
#include "GUI/CScrollPanel.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"

#include <cmath>

namespace GUI::MenuLook {

CWindow* MakeMenuWindow(const std::string& name, const char* background)
{
    CWindow* window = CRoot::GetSingleton()->CreateWindow(name, false, kMenuLayer);
    window->SetPosition(0, 0, 100, 100);
    window->SetBackgroundImage(background);
    return window;
}

void AddButton(CGUIObject* window, const std::string& name, const char* key, float x, float y, float w, float h)
{
    CLocalizator* locale = CLocalizator::GetSingleton();
    CButton* button = window->CreateButton(name);
    // Get brings size, unit and padding along with the text, so the locale also decides how the
    // caption is set.
    button->SetText(locale->Get(key), locale->GetFont(LFT_MENU));
    button->SetImage(kButtonUp, kButtonHover, kButtonDown);
    button->SetPosition(x, y, w, h);
    button->SetCenter(true);
}

void AddShowButton(CScreens* screens, CGUIObject* window, const std::string& name, const char* key, float x,
                   float y, float w, float h, const std::wstring& screen)
{
    AddButton(window, name, key, x, y, w, h);
    CButton* button = FindButton(window, name);
    // The delegate keeps a plain pointer, so the screen set must outlive the button.
    button->mOnClickString = fastdelegate::MakeDelegate(screens, &CScreens::Show);
    button->mClickString = screen;
}

void AddReturnButton(CScreens* screens, CGUIObject* window, const std::string& name, float x, float y, float w,
                     float h)
{
    AddButton(window, name, "MENU_RETURN", x, y, w, h);
    FindButton(window, name)->mOnClick = fastdelegate::MakeDelegate(screens, &CScreens::ShowPrevious);
}

CButton* FindButton(CGUIObject* window, const std::string& name)
{
    // The cast is not checked: the name must belong to a button. A null result stays null.
    return static_cast<CButton*>(window->FindObject(name));
}

CTextArea* MakeHint(const std::string& name, const std::wstring& text, float offsetX)
{
    CTextArea* hint = CRoot::GetSingleton()->CreateTextArea(name, true, kHintLayer);
    hint->SetPosition(0, 0, 400, 0, GU_PIXELS);
    hint->SetBackgroundImage("data/GUI/transparent-black.png");
    hint->SetVisible(false);
    // The height of 0 given above is only a start; the text decides the real one.
    hint->SetAutoHeight();
    hint->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), 14, GU_PIXELS);
    hint->SetText(text);
    hint->SetPadding(20, 20, 20, 20, GU_PIXELS);
    hint->mScrollOffset = sf::Vector2f(offsetX, 20.0f);
    return hint;
}

void ReplaceHint(CGUIObject* widget, CGUIObject* hint)
{
    // The old hint goes first, so the new one must be a different object, not the widget's present
    // hint.
    if (CGUIObject* old = widget->GetHint())
        old->Remove();
    widget->SetHint(hint);
}

CWindow* MakeScrollingScreen(CScreens* screens, const std::string& prefix)
{
    CWindow* window = MakeMenuWindow(prefix + "-screen", kOptionsBackground);
    // The bar is made before the panel because the panel is given it. In percent, the panel spans
    // 10 to 90 across and the bar begins at 90; both run from 10 to 70 down, which leaves room for
    // the button at 80.
    CScrollBar* bar = window->CreateScrollBar(prefix + "-scroll");
    bar->SetPosition(90, 10, 2, 60);
    bar->mOrientation = 1;
    bar->mHandleSize = 0.05f;
    bar->SetBackgroundImage("data/GUI/scrollbar-v.png");
    bar->SetHandleImage("data/GUI/scrollbar-handle.png");
    CScrollPanel* panel = window->CreateScrollPanel(prefix + "-panel");
    panel->SetPosition(10, 10, 80, 60);
    panel->SetVerticalBar(bar);
    AddReturnButton(screens, window, prefix + "-return-button", 30, 80, 40, 10);
    return window;
}

CScrollPanel* FindScrollPanel(CGUIObject* window, const std::string& name)
{
    CGUIObject* found = window ? window->FindObject(name) : nullptr;
    // The type test makes the cast valid; a null window, an unknown name or another kind of widget
    // gives null.
    return found && found->GetType() == GT_SCROLL_PANEL ? static_cast<CScrollPanel*>(found) : nullptr;
}

unsigned GridColumns(const CGUIObject* panel, float pitch)
{
    // The root takes the video mode's size at its next step; a screen shown
    // before that (by the start-up script) must not be measured as zero wide.
    const float width = panel->GetSize(GU_PERCENT).x * static_cast<float>(CGameOptions::GetSingleton()->mWidth);
    // A panel 0.8 of a 1920 pixel mode is 1536 wide; with a pitch of 200 that is 7.68, so 7
    // columns. The pitch must be above zero.
    const float columns = std::floor(width / pitch);
    return columns < 1.0f ? 1u : static_cast<unsigned>(columns);
}

}  // namespace GUI::MenuLook
