/*
 * Builds one hidden window with two scrolling columns and fills it from a list of pages, each
 * tying a caption button to its notes. AddNote stores text in a page and makes the page and its
 * button when needed; nothing of it is displayed until Show joins the notes into the page text. A
 * click on a caption button leads back to Show through the button's delegate, with the caption as
 * the key. Clear takes the buttons and the pages away together, as the one points at the other.
 */
#include "GUI/CNotepad.h"

#include "GUI/CButton.h"
#include "GUI/CRoot.h"
#include "GUI/CScrollBar.h"
#include "GUI/CScrollPanel.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"

#include <SFML/Graphics/Color.hpp>

namespace GUI {

namespace {

const unsigned int kNotepadLayer = 16;
const float kCaptionHeight = 20.0f;
const float kFontSize = 14.0f;

}  // namespace

CNotepad::CNotepad() : mWindow(nullptr), mCaptionPanel(nullptr), mCaptionScrollBar(nullptr), mPageText(nullptr)
{
    mWindow = CRoot::GetSingleton()->CreateWindow("notepad", true, kNotepadLayer);
    mWindow->SetPosition(50, 50, 0, 0);
    // The percent part puts the corner at the middle of the screen, and the pixel part moves it
    // back by half of 700 by 600, which centres the window.
    mWindow->SetPosition(-350, -300, 700, 600, GU_PIXELS);
    mWindow->SetBackgroundImage("data/GUI/abilities-holder.png");

    // MakeScrollBar creates its bar inside mWindow, so the window has to exist by now.
    mCaptionScrollBar = MakeScrollBar("np-caption-sb", 35);
    mCaptionPanel = mWindow->CreateScrollPanel("np-caption-panel");
    // Inside the picture's frame: 8 of its 256 pixels at the sides, 8 of its 128 above and below.
    mCaptionPanel->SetPosition(4, 7, 29, 86);
    mCaptionPanel->SetVerticalBar(mCaptionScrollBar);
    mPageScrollBar = MakeScrollBar("np-page-sb", 95);
    CScrollPanel* pagePanel = mWindow->CreateScrollPanel("np-page-panel");
    // The columns run from left to right without overlap: captions 4 to 33, their bar 35 to 37,
    // page 40 to 93, its bar 95 to 97.
    pagePanel->SetPosition(40, 7, 53, 86);
    pagePanel->SetVerticalBar(mPageScrollBar);

    // Grows with its text, so the page panel scrolls long pages.
    mPageText = pagePanel->CreateTextArea("np-page-content");
    mPageText->SetPosition(0, 0, 100, 100);
    mPageText->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), kFontSize, GU_PIXELS);
    mPageText->SetColor(sf::Color::White);
    mPageText->SetAutoHeight();
    Hide();
}

CNotepad::~CNotepad() = default;

CScrollBar* CNotepad::MakeScrollBar(const std::string& name, float x)
{
    CScrollBar* bar = mWindow->CreateScrollBar(name);
    bar->SetPosition(x, 7, 2, 86);
    bar->SetBackgroundImage("data/GUI/scrollbar-v.png");
    bar->SetHandleImage("data/GUI/scrollbar-handle.png");
    bar->mOrientation = 1;
    bar->mHandleSize = 0.05f;
    return bar;
}

// The page pointer is used at once and not kept, because adding another page may move the vector's
// elements.
void CNotepad::AddNote(const std::wstring& caption, const std::wstring& note)
{
    SPage* page = FindPage(caption);
    if (!page)
        page = AddPage(caption);
    page->mNotes.push_back(note);
}

CNotepad::SPage* CNotepad::AddPage(const std::wstring& caption)
{
    const size_t n = mPages.size();
    CButton* button = mCaptionPanel->CreateButton("caption-btn" + std::to_string(n));
    button->SetPosition(0, 0, 100, 0);
    // Buttons are stacked by page index: the fourth, with n = 3, starts at 60 pixels. The width
    // comes from the percent call above, the height from this one.
    button->SetPosition(0, kCaptionHeight * static_cast<float>(n), 0, kCaptionHeight, GU_PIXELS);
    button->SetImage("data/GUI/droplist-option.png", "data/GUI/droplist-optiond.png", "");
    button->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), kFontSize, GU_PIXELS);
    button->SetColor(sf::Color::White);
    button->SetText(caption);
    button->mOnClickString = fastdelegate::MakeDelegate(this, &CNotepad::Show);
    button->mClickString = caption;
    // A note can arrive while the notebook is closed; its new button must then stay hidden with
    // the window.
    button->SetVisible(mWindow->GetVisible(), true);
    mPages.push_back({button, caption, {}});
    return &mPages.back();
}

CNotepad::SPage* CNotepad::FindPage(const std::wstring& caption)
{
    for (SPage& page : mPages)
        if (page.mCaption == caption)
            return &page;
    return nullptr;
}

void CNotepad::Show(const std::wstring& caption)
{
    mWindow->SetVisible(true, true);
    mCaptionScrollBar->mValue = 0.0f;
    mPageScrollBar->mValue = 0.0f;
    const SPage* page = FindPage(caption);
    if (!page)
        return;
    // Each note is followed by a blank line, so "a" and "b" become "a\n\nb\n\n".
    std::wstring text;
    for (const std::wstring& note : page->mNotes)
        text += note + L"\n\n";
    mPageText->SetText(text);
}

void CNotepad::Hide()
{
    mWindow->SetVisible(false, true);
}

void CNotepad::Clear()
{
    // The buttons live in the GUI tree, so they are removed before the pointers to them are
    // dropped. Numbering then starts again from 0.
    for (SPage& page : mPages)
        page.mCaptionButton->Remove();
    mPages.clear();
    mPageText->SetText(L"");
}

}  // namespace GUI
