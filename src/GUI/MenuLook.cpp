#include "GUI/MenuLook.h"

#include "GUI/CButton.h"
#include "GUI/CRoot.h"
#include "GUI/CScreens.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"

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
    return static_cast<CButton*>(window->FindObject(name));
}

CTextArea* MakeHint(const std::string& name, const std::wstring& text, float offsetX)
{
    CTextArea* hint = CRoot::GetSingleton()->CreateTextArea(name, true, kHintLayer);
    hint->SetPosition(0, 0, 400, 0, GU_PIXELS);
    hint->SetBackgroundImage("data/GUI/transparent-black.png");
    hint->SetVisible(false);
    hint->SetAutoHeight();
    hint->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), 14, GU_PIXELS);
    hint->SetText(text);
    hint->SetPadding(20, 20, 20, 20, GU_PIXELS);
    hint->mScrollOffset = sf::Vector2f(offsetX, 20.0f);
    return hint;
}

void ReplaceHint(CGUIObject* widget, CGUIObject* hint)
{
    if (CGUIObject* old = widget->GetHint())
        old->Remove();
    widget->SetHint(hint);
}

CWindow* MakeLeastScreen(CScreens* screens, const std::string& name)
{
    CWindow* w = MakeMenuWindow(name, kOptionsBackground);
    AddReturnButton(screens, w, "return-button", 30, 80, 40, 10);
    return w;
}

}  // namespace GUI::MenuLook
