// The palette widget: three columns of square buttons beside its bar, the
// frame and the editor's choice on a click, an empty palette, and one load only.
#include "../../Support/Display.h"
#include "GUI/Editor/CEditorResourcePanel.h"

#include "../../Support/StderrCapture.h"
#include "../WidgetTestSupport.h"
#include "Editor/CEditor.h"
#include "Editor/CEditorResourceSet.h"
#include "Editor/IEditorResource.h"
#include "GUI/CButton.h"
#include "GUI/CScrollBar.h"
#include "GUI/CScrollPanel.h"
#include "GUI/CWindow.h"

#include <memory>
#include <vector>

namespace {

using namespace GUI;

// An entry that only counts how often it was chosen.
class CountingEntry : public IEditorResource
{
public:
    void ConfigureButton(CButton*) override {}
    // The tests take this call as the sign that the editor chose the entry, so choosing the same
    // entry twice must raise the count to 2.
    void PrepareDisplayable(CDisplayable*) override { ++mChosen; }
    void UpdateDisplayable(CDisplayable*, sf::Vector2<float>, float, float, bool) override {}
    void Place(sf::Vector2<float>, float, float, bool) override {}
    bool ContinuousPlacement() override { return false; }

    int mChosen = 0;
};

class CEditorResourcePanelTest : public WidgetTest
{
protected:
    // A panel 200 x 400 pixels at (600, 100), loaded with that many entries.
    CEditorResourcePanel* Panel(size_t entries)
    {
        // The set holds plain pointers to entries that mEntries owns. They stay valid while the
        // vector grows, because only the unique_ptr objects move and not the entries themselves.
        for (size_t i = 0; i < entries; ++i) {
            mEntries.push_back(std::make_unique<CountingEntry>());
            mSet.push_back(mEntries.back().get());
        }
        CWindow* window = mRoot->CreateWindow("editor-window");
        window->SetPosition(600, 100, 200, 400, GU_PIXELS);
        CEditorResourcePanel* panel = window->Create<CEditorResourcePanel>("pnl", false, 0);
        panel->SetPosition(0, 0, 100, 100);
        // Load may run only once for a panel. The layout after it gives the new buttons the global
        // positions that the tests and Click() read.
        panel->Load(&mSet);
        Layout();
        return panel;
    }
    // The click goes to the middle of the object's global rectangle, so the object must have been
    // laid out before. For the first button, at (605, 105) with a side of 53.33, that is about
    // (631.67, 131.67). The layout at the end brings the frame to its new place before a test
    // measures it.
    void Click(const CGUIObject* object)
    {
        const sf::Vector2f centre = object->GetGlobalPosition() + object->GetGlobalSize() / 2.0f;
        mRoot->SendMouseEvent(centre.x, centre.y, ME_LEFT_PRESSED);
        mNow += 1.0;
        mRoot->SendMouseEvent(centre.x, centre.y, ME_LEFT_RELEASED);
        mNow += 1.0;
        Layout();
    }

    // Owns the entries that mSet points to. It is declared first and so destroyed last, which
    // means the set never outlives them.
    std::vector<std::unique_ptr<CountingEntry>> mEntries;
    CEditorResourceSet mSet;
};

}  // namespace

TEST_F(CEditorResourcePanelTest, ButtonsFillThreeColumnsBesideTheBar)
{
    QM_NEEDS_DISPLAY();
    CEditorResourcePanel* panel = Panel(8);
    // The window is 200 pixels wide and the bar takes 20 of them.
    EXPECT_FLOAT_EQ(panel->GetScrollPanel()->GetGlobalSize().x, 180.0f);
    EXPECT_EQ(panel->GetScrollPanel()->GetVerticalBar(), panel->GetScrollBar());
    EXPECT_EQ(panel->GetScrollBar()->mOrientation, 1);
    ASSERT_EQ(panel->GetContainers().size(), 8u);
    // The 20 pixels taken off are the gaps: 5 before the first column and 7.5 before each of the
    // other two. Three sides of 53.33 and these gaps add up to 180.
    const float side = (180.0f - 20.0f) / 3.0f;
    // Index 3 is the first button of the second row, so it is back at the left margin, and its top
    // is at 100 + 5 + 53.33 + 7.5 = 165.83.
    const CButton* fourth = panel->GetContainers()[3].mButton;
    EXPECT_EQ(fourth->GetName(), "btn-3");
    EXPECT_NEAR(fourth->GetGlobalPosition().x, 600.0f + 5.0f, 1e-3f);
    EXPECT_NEAR(fourth->GetGlobalPosition().y, 100.0f + 5.0f + side + 7.5f, 1e-3f);
    EXPECT_NEAR(fourth->GetGlobalSize().x, side, 1e-3f);
    EXPECT_NEAR(fourth->GetGlobalSize().y, side, 1e-3f);
    // The third column ends at the scroll panel's right edge.
    const CButton* third = panel->GetContainers()[2].mButton;
    EXPECT_NEAR(third->GetGlobalPosition().x + third->GetGlobalSize().x, 600.0f + 180.0f, 1e-3f);
    EXPECT_FALSE(panel->GetHighlighter()->GetVisible());
}

TEST_F(CEditorResourcePanelTest, ClickingTheEighthButtonFramesItAndChoosesItsEntry)
{
    QM_NEEDS_DISPLAY();
    // With nine entries the valid indexes are 0 to 8, which makes the text "9" used below the
    // first index past the end.
    CEditorResourcePanel* panel = Panel(9);
    const CButton* eighth = panel->GetContainers()[7].mButton;
    ASSERT_EQ(eighth->GetName(), "btn-7");
    Quietly([&] { Click(eighth); });
    EXPECT_EQ(CEditor::GetSingleton()->GetSelected(), mEntries[7].get());
    EXPECT_EQ(mEntries[7]->mChosen, 1);
    const CImageBox* frame = panel->GetHighlighter();
    EXPECT_TRUE(frame->GetVisible());
    // The frame stands out 3 pixels on each side of the button, hence the 6 added to its width.
    EXPECT_NEAR(frame->GetGlobalPosition().x, eighth->GetGlobalPosition().x - 3.0f, 1e-3f);
    EXPECT_NEAR(frame->GetGlobalPosition().y, eighth->GetGlobalPosition().y - 3.0f, 1e-3f);
    EXPECT_NEAR(frame->GetGlobalSize().x, eighth->GetGlobalSize().x + 6.0f, 1e-3f);
    // Text that names no entry chooses nothing.
    for (const wchar_t* text : {L"9", L"-1", L"x"})
        panel->SelectCallback(text);
    // A number past the end, a negative one and a text without digits all leave the earlier choice
    // in place.
    EXPECT_EQ(CEditor::GetSingleton()->GetSelected(), mEntries[7].get());
}

TEST_F(CEditorResourcePanelTest, AnEmptyPaletteHasItsBarAndNoButtons)
{
    // Without entries there are no buttons, but the bar must still be made.
    CEditorResourcePanel* panel = Panel(0);
    EXPECT_TRUE(panel->GetContainers().empty());
    EXPECT_NE(panel->FindObject("scroll-bar"), nullptr);
    EXPECT_EQ(panel->FindObject("btn-0"), nullptr);
}

TEST_F(CEditorResourcePanelTest, ASecondLoadStopsTheProgram)
{
    QM_NEEDS_DISPLAY();
    CEditorResourcePanel* panel = Panel(1);
    // The death test runs the call in a child process, so this process and its panel go on. The
    // pattern wants the failed condition first and the source path after it.
    EXPECT_DEATH(panel->Load(&mSet), "!mScrollPanel.*src/GUI/Editor/CEditorResourcePanel");
}

TEST_F(CEditorResourcePanelTest, TheFramedEntryCanBeChosenAgainAfterAChoiceElsewhere)
{
    QM_NEEDS_DISPLAY();
    CEditorResourcePanel* panel = Panel(3);
    const CButton* second = panel->GetContainers()[1].mButton;
    Quietly([&] { Click(second); });
    ASSERT_TRUE(panel->GetHighlighter()->GetVisible());
    // Another page's palette chooses its own entry; the frame stays on this one.
    CountingEntry elsewhere;
    // The editor's choice and the panel's frame now disagree. If the panel ignored a click on the
    // button it already frames, the editor would stay with the other entry, so the second click
    // must choose again and bring the count to 2.
    Quietly([&] { CEditor::GetSingleton()->SetSelected(&elsewhere); });
    Quietly([&] { Click(second); });
    EXPECT_EQ(CEditor::GetSingleton()->GetSelected(), mEntries[1].get());
    EXPECT_EQ(mEntries[1]->mChosen, 2);
    EXPECT_TRUE(panel->GetHighlighter()->GetVisible());
}
