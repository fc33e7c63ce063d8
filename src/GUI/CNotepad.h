// The players' notebook of quest notes: pages in the order their captions
// were first used, shown in a centred window with the captions on the left
// and the chosen page's notes on the right. A singleton made on first use;
// the widgets belong to the GUI tree, the notepad only points at them.
#pragma once

#include "Utils/CSingleton.h"

#include <string>
#include <vector>

namespace GUI {

class CButton;
class CScrollBar;
class CScrollPanel;
class CTextArea;
class CWindow;

class CNotepad : public CSingleton<CNotepad>
{
public:
    struct SPage
    {
        CButton* mCaptionButton;
        std::wstring mCaption;
        std::vector<std::wstring> mNotes;
    };

    CNotepad();
    ~CNotepad() override;

    // Appends the note to the page of that caption, which is made when there is none.
    void AddNote(const std::wstring& caption, const std::wstring& note);
    // A new page without looking for one of that caption; valid until the next page is added.
    SPage* AddPage(const std::wstring& caption);
    // Exact caption match, or null.
    SPage* FindPage(const std::wstring& caption);
    // Opens the window scrolled to the top, on that page when there is one.
    void Show(const std::wstring& caption);
    void Hide();
    // A new or loaded game starts with an empty notebook.
    void Clear();

    const std::vector<SPage>& GetPages() const { return mPages; }
    CWindow* GetWindow() const { return mWindow; }
    CTextArea* GetPageText() const { return mPageText; }

private:
    CScrollBar* MakeScrollBar(const std::string& name, float x);

    CWindow* mWindow;
    CScrollPanel* mCaptionPanel;
    CScrollBar* mCaptionScrollBar;
    CTextArea* mPageText;
    CScrollBar* mPageScrollBar;
    std::vector<SPage> mPages;
};

}  // namespace GUI
