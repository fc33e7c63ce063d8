// The editor's window: built on its first showing beside the workspace with the
// mode list, three palette pages and the hint, hidden and shown again, and the
// list's choice handed to the editor once per change.
#include "GUI/Editor/CEditorScreens.h"

#include "../../Support/SourceDir.h"
#include "../../Support/StderrCapture.h"
#include "../WidgetTestSupport.h"
#include "Editor/CEditor.h"
#include "GUI/CButton.h"
#include "GUI/CDropList.h"
#include "GUI/CMultipanel.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"

namespace {

using namespace GUI;

class CEditorScreensTest : public WidgetTest
{
protected:
    // The texts must be loaded before a window is built, because the tests compare the options
    // with the Polish words. Asking for the editor here keeps anything it prints on first use out
    // of the logs the tests compare.
    void SetUp() override
    {
        WidgetTest::SetUp();
        Quietly([] {
            CLocalizator::GetSingleton()->Load(std::string(SourceDir()) + "/data/locale/pl/editor.xml");
            CEditor::GetSingleton();
        });
    }
    // Choosing an option as a click on it does.
    void Choose(const std::wstring& option) { mScreens.GetModeList()->SetSelectedOption(option); }
    // Runs one step and returns what it printed. The tests compare the whole text, so an empty
    // result means no mode was announced, and a single line means it was announced once.
    std::string UpdateLog()
    {
        return StderrOf([&] { mScreens.Update(); });
    }

    CEditorScreens mScreens;
};

}  // namespace

TEST_F(CEditorScreensTest, TheWindowIsBuiltOnItsFirstShowingBesideTheWorkspace)
{
    // Neither hiding nor a step may build the window; only Show() does.
    mScreens.Hide();
    EXPECT_EQ(UpdateLog(), "");
    EXPECT_EQ(mScreens.GetWindow(), nullptr);
    Quietly([&] { mScreens.Show(); });
    CWindow* window = mScreens.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetName(), "editor-window");
    EXPECT_EQ(window->GetParent(), mRoot);
    // The window starts at 80 percent and is 20 percent wide, so it ends at the right edge of the
    // screen and leaves the rest to the workspace.
    EXPECT_FLOAT_EQ(window->GetPosition(GU_PERCENT).x, 0.8f);
    EXPECT_FLOAT_EQ(window->GetSize(GU_PERCENT).x, 0.2f);
    EXPECT_FLOAT_EQ(window->GetSize(GU_PERCENT).y, 1.0f);
    EXPECT_EQ(CEditor::GetSingleton()->GetEditorScreens(), &mScreens);

    CDropList* list = mScreens.GetModeList();
    // The size is asserted because the next lines index the options. Their order matters too, as
    // the first one is selected at the start.
    ASSERT_EQ(list->GetOptions().size(), 3u);
    EXPECT_EQ(list->GetOptions()[0]->GetText(), L"Budowanie");
    EXPECT_EQ(list->GetOptions()[1]->GetText(), L"Usuwanie (doodahy)");
    EXPECT_EQ(list->GetOptions()[2]->GetText(), L"Usuwanie (physicale)");
    EXPECT_EQ(list->GetSelectedOption(), L"Budowanie");
    // The cast gives null both for a missing object and for one of another type, so the assertion
    // after it covers both.
    auto* pages = dynamic_cast<CMultipanel*>(window->FindObject("panel"));
    ASSERT_NE(pages, nullptr);
    for (unsigned page = 0; page < 3; ++page)
        EXPECT_EQ(pages->GetWindow(page)->FindObject("pnl")->GetType(), GT_EDITOR_RESOURCE_PANEL) << page;
    auto* hint = dynamic_cast<CTextArea*>(window->FindObject("hint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetText(),
              L"pomoc: F11 -> editor-help\nrotacja: lewo prawo\nskalowanie: gora dol\nwysokosc doodaha: z");

    mScreens.Hide();
    EXPECT_FALSE(window->GetVisible());
    EXPECT_FALSE(hint->GetVisible());
    mScreens.Show();
    // Hiding keeps the window, and showing it again must return the same object and not build a
    // second one.
    EXPECT_EQ(mScreens.GetWindow(), window);
    EXPECT_TRUE(hint->GetVisible());
}

TEST_F(CEditorScreensTest, ANewChoiceSetsTheModeOnceAtTheNextStep)
{
    Quietly([&] { mScreens.Show(); });
    EXPECT_EQ(UpdateLog(), "");
    Choose(L"Usuwanie (physicale)");
    EXPECT_EQ(UpdateLog(), "Editor mode set to PHYSICALS_ERASING_MODE\n");
    // Choosing the option that is already selected is no change, so the next step stays silent.
    Choose(L"Usuwanie (physicale)");
    EXPECT_EQ(UpdateLog(), "");
    Choose(L"Usuwanie (doodahy)");
    EXPECT_EQ(UpdateLog(), "Editor mode set to DOODAHS_ERASING_MODE\n");
    // Text that is none of the options erases objects.
    Choose(L"?");
    // The mode before this was DOODAHS_ERASING_MODE, so the fallback shows up as a change. After
    // "Usuwanie (physicale)" it would set the same mode again.
    EXPECT_EQ(UpdateLog(), "Editor mode set to PHYSICALS_ERASING_MODE\n");
}

TEST_F(CEditorScreensTest, TheModifyingModeStaysUntilTheListChanges)
{
    Quietly([&] { mScreens.Show(); });
    EXPECT_EQ(UpdateLog(), "");
    CEditor* editor = CEditor::GetSingleton();
    // The mode is set on the editor directly while the list still says "Budowanie". The step after
    // it must not put the list's mode back.
    Quietly([&] { editor->SetMode(CEditor::MODIFYING_MODE, false); });
    EXPECT_EQ(UpdateLog(), "");
    EXPECT_EQ(editor->GetMode(), CEditor::MODIFYING_MODE);
    // Any other mode follows the list.
    Quietly([&] { editor->SetMode(CEditor::DOODAHS_ERASING_MODE, false); });
    // The list was not touched, so its "Budowanie" wins over the mode set from outside and gives
    // PLACEMENT_MODE.
    EXPECT_EQ(UpdateLog(), "Editor mode set to PLACEMENT_MODE\n");
    // Here the list does change while the modifying mode is on, and the new choice ends that mode.
    Quietly([&] { editor->SetMode(CEditor::MODIFYING_MODE, false); });
    Choose(L"Usuwanie (doodahy)");
    EXPECT_EQ(UpdateLog(), "Editor mode set to DOODAHS_ERASING_MODE\n");
}
