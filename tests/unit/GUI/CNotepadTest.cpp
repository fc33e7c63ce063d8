// The notepad: pages in the order of their first note, their caption buttons
// stacked 20 pixels apart, a page's text built from its notes, the page last
// chosen shown again, captions that differ in case, and the empty notebook of
// a new game.
#include "GUI/CNotepad.h"

#include "GUI/CButton.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "WidgetTestSupport.h"

using namespace GUI;

namespace {

// The notepad is a singleton, and the tests count its pages from 0, so they depend on an empty
// notebook at their start.
class CNotepadTest : public WidgetTest
{
protected:
    CNotepad* Notepad() { return CNotepad::GetSingleton(); }
    std::wstring PageText() { return Notepad()->GetPageText()->GetText(); }
};

}  // namespace

TEST_F(CNotepadTest, PagesComeInTheOrderOfTheirFirstNoteWithButtonsStacked)
{
    Notepad()->AddNote(L"Elder", L"one");
    Notepad()->AddNote(L"Depths", L"two");
    Notepad()->AddNote(L"Elder", L"three");
    // Captions are compared exactly, so this opens a third page, whereas the second note for Elder
    // joined the first page although Depths came in between.
    Notepad()->AddNote(L"elder", L"four");
    const std::vector<CNotepad::SPage>& pages = Notepad()->GetPages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].mNotes, (std::vector<std::wstring>{L"one", L"three"}));
    EXPECT_EQ(pages[2].mCaption, L"elder");
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].mCaptionButton->GetName(), "caption-btn" + std::to_string(i));
        // The offset is the page index times the button height, giving 0, 20 and 40, so the
        // buttons touch without overlapping.
        EXPECT_EQ(pages[i].mCaptionButton->GetPosition(GU_PIXELS).y, 20.0f * static_cast<float>(i));
        EXPECT_EQ(pages[i].mCaptionButton->GetSize(GU_PIXELS).y, 20.0f);
        EXPECT_EQ(pages[i].mCaptionButton->GetText(), pages[i].mCaption);
    }
}

TEST_F(CNotepadTest, APageShowsEachNoteFollowedByAnEmptyLineAndStaysUntilAnotherIsChosen)
{
    Notepad()->AddNote(L"Elder", L"one");
    Notepad()->AddNote(L"Elder", L"two");
    EXPECT_FALSE(Notepad()->GetWindow()->GetVisible());
    // The empty name opens the window without choosing a page. None has been chosen yet, so the
    // text is empty although Elder has notes.
    Notepad()->Show(L"");
    EXPECT_TRUE(Notepad()->GetWindow()->GetVisible());
    EXPECT_EQ(PageText(), L"");
    Notepad()->Show(L"Elder");
    EXPECT_EQ(PageText(), L"one\n\ntwo\n\n");
    // Adding a note does not rebuild the text on display. The empty name then shows the old text
    // again, still without the third note, and an unknown caption leaves it in place too.
    Notepad()->AddNote(L"Elder", L"three");
    Notepad()->Hide();
    Notepad()->Show(L"");
    EXPECT_EQ(PageText(), L"one\n\ntwo\n\n");
    Notepad()->Show(L"nothing");
    EXPECT_EQ(PageText(), L"one\n\ntwo\n\n");
}

TEST_F(CNotepadTest, AClickOnACaptionShowsItsPage)
{
    Notepad()->AddNote(L"Elder", L"one");
    Notepad()->AddNote(L"Depths", L"two");
    Notepad()->Show(L"");
    Layout();
    CButton* second = Notepad()->GetPages()[1].mCaptionButton;
    // Half the size added to the corner gives the middle of the button, well away from its
    // neighbours.
    const sf::Vector2f at = second->GetGlobalPosition() + second->GetGlobalSize() / 2.0f;
    // The click goes through the root as real mouse events, so it also checks that the button can
    // be hit where it is drawn.
    mRoot->SendMouseEvent(at.x, at.y, ME_MOVED);
    mRoot->SendMouseEvent(at.x, at.y, ME_LEFT_PRESSED);
    mRoot->SendMouseEvent(at.x, at.y, ME_LEFT_RELEASED);
    EXPECT_EQ(PageText(), L"two\n\n");
}

TEST_F(CNotepadTest, ButtonsFollowTheWindowAndANewGameEmptiesTheNotebook)
{
    // The window is closed here, so the new button starts hidden; the one added after Show must be
    // visible at once.
    Notepad()->AddNote(L"Closed", L"a");
    EXPECT_FALSE(Notepad()->GetPages()[0].mCaptionButton->GetVisible());
    Notepad()->Show(L"Closed");
    Notepad()->AddNote(L"Open", L"b");
    EXPECT_TRUE(Notepad()->GetPages()[1].mCaptionButton->GetVisible());
    Notepad()->Clear();
    EXPECT_TRUE(Notepad()->GetPages().empty());
    EXPECT_EQ(PageText(), L"");
    // Clear has to remove the buttons along with the pages. Numbering starts again at 0, so an old
    // button left behind would share its name with the next one.
    EXPECT_EQ(Notepad()->GetWindow()->FindObject("caption-btn0"), nullptr);
    Notepad()->AddNote(L"Again", L"c");
    EXPECT_EQ(Notepad()->GetPages()[0].mCaptionButton->GetName(), "caption-btn0");
}

// The notepad's picture has a frame of 8 of its 256 pixels at the sides and 8
// of its 128 at the top and bottom; the captions and the page lie inside it.
TEST_F(CNotepadTest, CaptionsAndThePageLieInsideThePicturesFrame)
{
    Notepad()->AddNote(L"Elder", L"one");
    Notepad()->Show(L"Elder");
    Layout();
    CWindow* window = Notepad()->GetWindow();
    const sf::Vector2f at = window->GetGlobalPosition(), size = window->GetGlobalSize();
    // The frame scales with the window: 8 / 256 is 1/32 of the width and 8 / 128 is 1/16 of the
    // height. A window 512 pixels wide would have 16 pixels of frame on each side.
    const float left = at.x + size.x * 8.0f / 256.0f, right = at.x + size.x * (1.0f - 8.0f / 256.0f);
    const float top = at.y + size.y * 8.0f / 128.0f, bottom = at.y + size.y * (1.0f - 8.0f / 128.0f);
    for (const char* name : {"np-caption-panel", "np-page-panel", "caption-btn0", "np-page-content"}) {
        const CGUIObject* part = window->FindObject(name);
        ASSERT_NE(part, nullptr) << name;
        const sf::Vector2f p = part->GetGlobalPosition(), s = part->GetGlobalSize();
        EXPECT_GE(p.x, left) << name;
        EXPECT_GE(p.y, top) << name;
        EXPECT_LE(p.x + s.x, right) << name;
        if (std::string(name) != "np-page-content") {  // the page's text grows and scrolls
            EXPECT_LE(p.y + s.y, bottom) << name;
        }
    }
    // The notepad outlives the test, so its window is closed again.
    Notepad()->Hide();
}
