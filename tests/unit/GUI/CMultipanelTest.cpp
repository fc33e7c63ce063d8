// Multipanels: the pages and their names, switching by a press on the strip,
// the strip's picture and the press at its very right edge.
#include "GUI/CMultipanel.h"

#include "../Support/StderrCapture.h"
#include "GUI/CWindow.h"
#include "WidgetTestSupport.h"

namespace {

using namespace GUI;

// The tests share one geometry. The strip takes the top 20 of the panel's 200 pixels, so it spans
// y from 100 to 120, and each of the three pages owns 100 pixels of its width. Presses are given
// in window coordinates, 100 more than those inside the panel.
class CMultipanelTest : public WidgetTest
{
protected:
    // Three pages, 300 x 200 pixels at (100, 100).
    CMultipanel* Panel()
    {
        CMultipanel* panel = mRoot->CreateMultipanel("pages", 3);
        panel->SetPosition(100, 100, 300, 200, GU_PIXELS);
        // The layout gives the panel its place on the screen, which a press by coordinates depends
        // on.
        Layout();
        return panel;
    }
    void Press(float x, float y)
    {
        mLog = StderrOf([&] { mRoot->SendMouseEvent(x, y, ME_LEFT_PRESSED); });
        // The clock moves on so that two presses in a row do not fall at the same time.
        mNow += 1.0;
    }
    static std::vector<bool> Pages(const CMultipanel* panel)
    {
        std::vector<bool> shown;
        // The count is fixed and matches the three pages that Panel creates.
        for (unsigned int i = 0; i < 3; ++i)
            shown.push_back(panel->GetWindow(i)->GetVisible());
        return shown;
    }

    std::string mLog;
};

TEST_F(CMultipanelTest, PagesUnderTheStrip)
{
    CMultipanel* panel = Panel();
    ASSERT_NE(panel->GetWindow(2), nullptr);
    EXPECT_EQ(panel->GetWindow(3), nullptr);
    EXPECT_EQ(panel->GetWindow(1)->GetName(), "pages_1");
    EXPECT_EQ(panel->GetWindow(1)->GetLayer(), 28u);
    EXPECT_EQ(panel->GetChilds().size(), 3u);
    EXPECT_EQ(panel->GetActiveWindow(), panel->GetWindow(0));
    EXPECT_EQ(Pages(panel), (std::vector<bool>{true, false, false}));
    // The strip takes a tenth of the height at first: 200 / 10 = 20, so pages begin at 120 and
    // keep 180. With a ratio of 25 it takes 50 and they begin at 150.
    EXPECT_EQ(panel->GetWindow(0)->GetGlobalPosition(), sf::Vector2f(100, 120));
    EXPECT_EQ(panel->GetWindow(0)->GetGlobalSize(), sf::Vector2f(300, 180));
    panel->SetSwitchersToPanelRatio(25);
    Layout();
    EXPECT_EQ(panel->GetWindow(0)->GetGlobalPosition(), sf::Vector2f(100, 150));
}

TEST_F(CMultipanelTest, PressOnTheStripSwitchesThePage)
{
    CMultipanel* panel = Panel();
    // Inside the panel this is x 150, and 150 / 300 * 3 = 1.5, which is cut to page 1.
    Press(250, 110);
    EXPECT_EQ(panel->GetActiveWindowIndex(), 1u);
    EXPECT_EQ(mLog, "onMouseEvent: got position 150.000000,10.000000; w is 300.000000, switching to 1\n");
    Layout();
    EXPECT_EQ(Pages(panel), (std::vector<bool>{false, true, false}));

    // At this x the strip would give 2.5 and so page 2; only the height, 50 below the top, keeps
    // page 1.
    Press(350, 150);  // below the strip
    EXPECT_EQ(panel->GetActiveWindowIndex(), 1u);
    EXPECT_EQ(mLog.find("switching"), std::string::npos);

    Press(100, 100);
    EXPECT_EQ(panel->GetActiveWindowIndex(), 0u);
    panel->SetVisible(false);
    Layout();
    EXPECT_EQ(Pages(panel), (std::vector<bool>{false, false, false}));
}

TEST_F(CMultipanelTest, TheRightEdgeSelectsTheLastPage)
{
    CMultipanel* panel = Panel();
    // At the very edge 300 / 300 * 3 gives 3, one past the last index, so the result has to be
    // held at 2.
    Press(400, 105);
    EXPECT_EQ(panel->GetActiveWindowIndex(), 2u);
    EXPECT_EQ(panel->GetActiveWindow(), panel->GetWindow(2));
}

TEST_F(CMultipanelTest, TheStripShowsThePictureOfTheShownPage)
{
    CMultipanel* panel = Panel();
    EXPECT_EQ(panel->GetSwitcherImage(3), nullptr);
    for (unsigned int i = 0; i < 3; ++i)
        panel->SetSwitcherImage(i, "data/GUI/editor-switcher-" + std::to_string(i + 1) + ".png");
    panel->SetSwitcherImage(7, "data/GUI/editor-switcher-1.png");  // ignored
    Press(350, 105);
    Layout();
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_EQ(Drawn(panel->GetSwitcherImage(i)), i == 2) << i;
    EXPECT_EQ(Shown(panel->GetSwitcherImage(2)), Image("data/GUI/editor-switcher-3.png"));
    // The picture of the shown page fills the whole strip and not just that page's third.
    EXPECT_EQ(Covered(panel->GetSwitcherImage(2)), sf::FloatRect(100, 100, 300, 20));
}

TEST_F(CMultipanelTest, NoPagesIsRefused)
{
    // The death check runs the call in a child process, so the abort does not end the test run;
    // the text is matched against what that process prints.
    EXPECT_DEATH(mRoot->CreateMultipanel("none", 0), "panelCount > 0");
}

}  // namespace
