// Drop lists: opening grows the widget into equal rows, a click on an option
// selects it and closes the list, other widgets taking the active object close
// it too, and an open list lies in front of the screen below it.
#include "../Support/Display.h"
#include "GUI/CDropList.h"

#include "GUI/CButton.h"
#include "GUI/CImageBox.h"
#include "GUI/CProgressBar.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CMultiColorString.h"
#include "WidgetTestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace GUI;

// Opens, uses and closes drop lists by clicking through the GUI root, and checks the rows'
// rectangles, the selected text and the root's active object. Opening makes the list the active
// object, and losing that role closes it, which links a click anywhere else to the list.
// Rectangles change at Layout, so the click helper ends with one. With rows of 30 pixels from y =
// 100, the head ends at 130 and option i starts at 130 + 30 * i.
const char* const kFont = "data/GUI/verdana.ttf";

class CDropListTest : public WidgetTest
{
protected:
    // A list of 200 x 30 pixels at (100, 100) on a window that fills the screen.
    CDropList* List(const std::vector<std::wstring>& options)
    {
        mWindow = mRoot->CreateWindow("screen");
        // Without a unit the numbers are percent, so the window covers the screen and receives the
        // clicks that hit nothing else.
        mWindow->SetPosition(0, 0, 100, 100);
        CDropList* list = mWindow->CreateDropList("list");
        list->SetPosition(100, 100, 200, 30, GU_PIXELS);
        // The images have to be set before the options are added, since an option takes the
        // settings that hold at that moment.
        list->SetOptionImage("data/GUI/droplist-option.png", "data/GUI/droplist-optiond.png");
        for (const std::wstring& option : options)
            list->AddOption(option);
        Layout();
        return list;
    }
    // A press and a release at one point. The layout at the end gives the list its new height and
    // rows before the test reads them or clicks on them.
    void Click(float x, float y)
    {
        Send(x, y, ME_LEFT_PRESSED);
        Send(x, y, ME_LEFT_RELEASED);
        Layout();
    }
    void Send(float x, float y, mouseEvent event)
    {
        mRoot->SendMouseEvent(x, y, event);
        mNow += 1.0;  // far apart: no double clicks
    }
    // Allows a thousandth of a pixel for rounding in the layout, and names the widget when a side
    // is wrong.
    static void ExpectRect(const CGUIObject* object, float x, float y, float w, float h)
    {
        EXPECT_NEAR(object->GetGlobalPosition().x, x, 1e-3f) << object->GetName();
        EXPECT_NEAR(object->GetGlobalPosition().y, y, 1e-3f) << object->GetName();
        EXPECT_NEAR(object->GetGlobalSize().x, w, 1e-3f) << object->GetName();
        EXPECT_NEAR(object->GetGlobalSize().y, h, 1e-3f) << object->GetName();
    }

    // Null until List() has run; the tests put their other widgets on it too, beside the list.
    CWindow* mWindow = nullptr;
};

TEST_F(CDropListTest, OpensIntoEqualRowsAndClosesBack)
{
    CDropList* list = List({L"low", L"medium", L"high"});
    // The inner buttons get their names from the list's own: the head adds "_selected", an option
    // its index from zero.
    EXPECT_EQ(list->GetHead()->GetName(), "list_selected");
    EXPECT_EQ(list->GetOptions()[2]->GetName(), "list2");
    EXPECT_EQ(list->GetOptions()[0]->GetLayer(), 22u);
    EXPECT_FALSE(list->GetOptions()[0]->GetVisible());

    Click(150, 110);
    EXPECT_TRUE(list->IsListShown());
    EXPECT_EQ(mRoot->GetActiveObject(), list);
    // The height is that of the head and three options, 4 * 30. The head has to stay at 30 and not
    // grow with the list.
    ExpectRect(list, 100, 100, 200, 120);
    ExpectRect(list->GetHead(), 100, 100, 200, 30);
    for (int i = 0; i < 3; ++i) {
        ExpectRect(list->GetOptions()[i], 100, 130.0f + 30.0f * i, 200, 30);
        EXPECT_TRUE(list->GetOptions()[i]->GetVisible());
    }

    list->HideList();
    Layout();
    ExpectRect(list, 100, 100, 200, 30);
    // Closing must restore the height exactly; a rounding error here would add up over many
    // openings.
    ExpectRect(list->GetHead(), 100, 100, 200, 30);
    EXPECT_FALSE(list->GetOptions()[1]->GetVisible());
}

TEST_F(CDropListTest, WithoutOptionsItOpensToTheHeadAlone)
{
    CDropList* list = List({});
    Click(150, 110);
    EXPECT_TRUE(list->IsListShown());
    // The same rule with no options: 30 * (1 + 0), so the list counts as open but keeps its size.
    ExpectRect(list, 100, 100, 200, 30);
    ExpectRect(list->GetHead(), 100, 100, 200, 30);
}

TEST_F(CDropListTest, ClickingAnOptionSelectsItAndCloses)
{
    CDropList* list = List({L"low", L"medium", L"high"});
    list->SetSelectedOption(L"low");
    Click(150, 110);
    Click(150, 170);  // the third row: "medium"
    EXPECT_FALSE(list->IsListShown());
    // Selecting gives up the active object as well, so the next click elsewhere has no list to
    // close.
    EXPECT_EQ(mRoot->GetActiveObject(), nullptr);
    EXPECT_EQ(list->GetSelectedOption(), L"medium");
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    ExpectRect(list, 100, 100, 200, 30);
    EXPECT_FALSE(list->GetOptions()[1]->GetVisible());
}

TEST_F(CDropListTest, AQuickClickOnAnOptionSelectsIt)
{
    CDropList* list = List({L"low", L"high"});
    Send(150, 110, ME_LEFT_PRESSED);
    mRoot->SendMouseEvent(150, 110, ME_LEFT_RELEASED);
    Layout();
    ASSERT_TRUE(list->IsListShown());
    // The clock moves too little here for the press to count as a new single one, though it lands
    // on another widget than the last. A list that ignored double clicks on its options would stay
    // open.
    mNow += 0.05;  // the option gets the press as a double click
    mRoot->SendMouseEvent(150, 150, ME_LEFT_PRESSED);
    mNow += 0.05;
    mRoot->SendMouseEvent(150, 150, ME_LEFT_RELEASED);
    Layout();
    EXPECT_FALSE(list->IsListShown());
    // The point y = 150 lies in the first row, 130 to 160.
    EXPECT_EQ(list->GetSelectedOption(), L"low");
}

TEST_F(CDropListTest, WhatClosesTheListAndWhatDoesNot)
{
    CDropList* list = List({L"a", L"b"});
    CButton* other = mWindow->CreateButton("other");
    other->SetPosition(500, 500, 100, 30, GU_PIXELS);
    Layout();

    Click(150, 110);
    Click(150, 110);  // the head again: closed and opened in the same release
    EXPECT_TRUE(list->IsListShown());
    // Reopened within one release, the list must again have its full height, 3 * 30.
    ExpectRect(list, 100, 100, 200, 90);

    // Outside every widget but the window: the window clears the active object.
    Click(700, 300);
    EXPECT_FALSE(list->IsListShown());

    Click(150, 110);
    Click(550, 510);  // another button
    EXPECT_FALSE(list->IsListShown());
    // Closing from outside is no choice: the selected text stays empty as it was.
    EXPECT_EQ(list->GetSelectedOption(), L"");
}

TEST_F(CDropListTest, AQuickClickOnAWidgetThatClearsTheActiveObjectCloses)
{
    CDropList* list = List({L"a", L"b"});
    const struct
    {
        const char* kind;
        CGUIObject* widget;
    } cases[] = {
        {"window", mWindow},
        {"text area", mWindow->CreateTextArea("text")},
        {"image box", mWindow->CreateImageBox("image")},
        {"progress bar", mWindow->CreateProgressBar("bar")},
    };
    for (const auto& c : cases) {
        // The window stays as large as the screen, as it carries the list. The others get a box
        // from (500, 400) to (600, 500), which holds the clicked point (550, 450).
        if (c.widget != mWindow)
            c.widget->SetPosition(500, 400, 100, 100, GU_PIXELS);
        Layout();
        Send(150, 110, ME_LEFT_PRESSED);
        mRoot->SendMouseEvent(150, 110, ME_LEFT_RELEASED);
        ASSERT_TRUE(list->IsListShown());
        mNow += 0.05;  // arrives as a double click
        mRoot->SendMouseEvent(550, 450, ME_LEFT_PRESSED);
        mRoot->SendMouseEvent(550, 450, ME_LEFT_RELEASED);
        mNow += 1.0;
        EXPECT_FALSE(list->IsListShown()) << c.kind;
        // Closes the list even when the check above failed, so that one kind's failure does not
        // spoil the next case.
        list->HideList();
        // All kinds share one place, so the finished one is hidden to leave the point free for the
        // next. Hiding the window would take the list away with it.
        if (c.widget != mWindow)
            c.widget->SetVisible(false);
    }
}

TEST_F(CDropListTest, AListLongerThanItsBoxLiesInFrontOfTheScreen)
{
    const std::vector<std::wstring> options{L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"};
    CDropList* list = List(options);
    // A button of the screen right below the closed list, under the open one.
    CButton* below = mWindow->CreateButton("below");
    // It reaches from y = 140 to 240: clear of the closed list, which ends at 130, but under the
    // open list's first options.
    below->SetPosition(100, 140, 200, 100, GU_PIXELS);
    std::vector<std::string> clicks;
    below->mOnClick = [&clicks]() { clicks.push_back("below"); };
    Layout();

    Click(150, 110);
    // Nine rows of 30 pixels, far past the 30 the list was given. The last one starts at 130 + 7 *
    // 30 = 340.
    ExpectRect(list, 100, 100, 200, 270);
    ExpectRect(list->GetOptions()[7], 100, 340, 200, 30);
    // At y = 200 the third option, 190 to 220, lies over the button. The press must reach only the
    // option, or choosing from a list would also trigger what is beneath it.
    Click(150, 200);  // over both: the option is hit first
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(list->GetSelectedOption(), L"3");
    EXPECT_FALSE(list->IsListShown());

    Click(150, 200);  // closed, the button is there again
    EXPECT_EQ(clicks, std::vector<std::string>{"below"});
}

TEST_F(CDropListTest, TheSelectedIndexIsTheFirstOptionOfThatText)
{
    CDropList* list = List({L"same", L"other", L"same"});
    const struct
    {
        std::wstring selected;
        long long index;
    } cases[] = {{L"same", 0}, {L"other", 1}, {L"none of them", -1}, {L"", -1}};
    for (const auto& c : cases) {
        // Any text is accepted and kept, even one that is no option; the index is then -1, so
        // callers have to check it before using it on the options.
        list->SetSelectedOption(c.selected);
        EXPECT_EQ(list->GetSelectedOption(), c.selected);
        EXPECT_EQ(list->GetSelectedIndex(), c.index);
    }
}

TEST_F(CDropListTest, AddingWhileOpenAddsNothing)
{
    CDropList* list = List({L"a"});
    Click(150, 110);
    // The call is dropped, not put off: after closing, the same text has to be added again.
    list->AddOption(L"b");
    EXPECT_EQ(list->GetOptions().size(), 1u);
    list->HideList();
    list->AddOption(L"b");
    ASSERT_EQ(list->GetOptions().size(), 2u);
    EXPECT_EQ(list->GetOptions()[1]->GetText(), L"b");
}

TEST_F(CDropListTest, OptionSettingsReachOnlyOptionsAddedLater)
{
    QM_NEEDS_DISPLAY();
    CDropList* list = List({});
    // The two units are kept side by side, so the second call adds to the first: 15 + 4 = 19
    // pixels.
    list->SetOptionFont(kFont, 50, GU_PERCENT);
    list->SetOptionFont(kFont, 4, GU_PIXELS);
    list->SetOptionColor(sf::Color::Red);
    list->AddOption(L"first");
    list->SetOptionColor(sf::Color::Blue);
    // The empty second path leaves the later option without a mouse-over sprite; the first option
    // keeps the images from List().
    list->SetOptionImage("data/GUI/btn-up.png", "");
    list->AddOption(L"second");
    Click(150, 110);  // rows of 30 pixels: 50 % is 15, plus 4
    CButton* first = list->GetOptions()[0];
    CButton* second = list->GetOptions()[1];
    EXPECT_EQ(first->GetCaption()->GetSFString()->GetColor(), sf::Color::Red);
    EXPECT_EQ(second->GetCaption()->GetSFString()->GetColor(), sf::Color::Blue);
    EXPECT_EQ(Shown(first->GetSprite()), Image("data/GUI/droplist-option.png"));
    EXPECT_EQ(Shown(second->GetSprite()), Image("data/GUI/btn-up.png"));
    EXPECT_EQ(second->GetSpriteOver(), nullptr);
}

TEST_F(CDropListTest, ALeftPaddingIndentsTheCaptionsOfTheButtonsThere)
{
    CDropList* list = List({L"a"});
    // Ten percent of the width of 200 is 20, and the 6 pixels come on top, so the inner edge lies
    // at 100 + 20 + 6 = 126.
    list->SetPadding(10, 0, 0, 0, GU_PERCENT);
    list->SetPadding(6, 0, 0, 0, GU_PIXELS);
    Layout();
    list->AddOption(L"later");
    Click(150, 110);
    for (CGUIObject* button : {static_cast<CGUIObject*>(list->GetHead()), static_cast<CGUIObject*>(list->GetOptions()[0])})
        EXPECT_NEAR(button->GetInnerRect().left, 100 + 20 + 6, 1e-3f) << button->GetName();
    // The option added after the padding was set starts at its plain edge, since the padding went
    // to the buttons that existed then.
    EXPECT_NEAR(list->GetOptions()[1]->GetInnerRect().left, 100, 1e-3f);
    // The list passes the padding on and keeps none itself; otherwise its rows would be pushed in
    // along with their captions.
    EXPECT_NEAR(list->GetInnerRect().left, 100, 1e-3f);
}

}  // namespace
