// The achievements screen: one picture per achievement in list order, the
// earned ones with their own picture and description, the locked ones with
// the locked picture and their name alone; as many columns as fit; every
// show rebuilds the cells and their hints, also under the pointer.
#include "../Support/Display.h"
#include "GUI/CMenuScreens.h"

#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"
#include "Achievements/CAchievementManager.h"
#include "GUI/CTextArea.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/CLogic.h"
#include "WidgetTestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace GUI;

const char* const kLocked = "data/GUI/achievements/default.png";

class CMenuScreensAchievementsTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        Quietly([&] {
            mMenus = CLogic::GetSingleton()->GetMenuScreens();
            CLocalizator::GetSingleton()->Load("data/locale/en/achievement-names.xml");
        });
    }
    void TearDown() override
    {
        // The hints go before the cells that point at them: no cell may still have the focus.
        mRoot->SetFocusedObject(nullptr);
        WidgetTest::TearDown();
    }
    void Show(const std::wstring& name)
    {
        Quietly([&] { mMenus->Show(name); });
        Layout();
    }
    // The shipped list with the marks of a user file that earned these.
    void LoadEarned(const std::vector<std::string>& earned)
    {
        CAchievementManager* manager = CAchievementManager::GetSingleton();
        Quietly([&] { manager->Load("data/achievements.xml"); });
        for (const std::string& name : earned)
            Quietly([&] { manager->Earn(name); });
        const std::string marks = manager->ToXml();
        manager->Clear();
        Quietly([&] { manager->LoadWithMarks("data/achievements.xml", mUser.Write("achievements.xml", marks)); });
    }
    CGUIObject* Cell(unsigned i) const
    {
        return mRoot->FindObject("achievements-panel")->FindObject("achievement-" + std::to_string(i));
    }
    static std::wstring HintOf(const CGUIObject* cell) { return static_cast<CTextArea*>(cell->GetHint())->GetText(); }
    static std::wstring Text(const std::string& key) { return CLocalizator::GetSingleton()->Localize(key); }
    // The hints of the root, and how many of them are visible.
    std::pair<size_t, size_t> Hints() const
    {
        std::pair<size_t, size_t> count;
        for (CGUIObject* child : mRoot->GetChilds())
            if (child->GetName().rfind("achievement-", 0) == 0) {
                ++count.first;
                count.second += child->GetVisible();
            }
        return count;
    }
    static sf::Vector2f Middle(const CGUIObject* widget)
    {
        return widget->GetGlobalPosition() + widget->GetGlobalSize() * 0.5f;
    }

    CMenuScreens* mMenus = nullptr;
    ScratchDir mUser;
};

TEST_F(CMenuScreensAchievementsTest, EarnedOnesShowTheirPictureAndDescriptionLockedOnesTheLockAndName)
{
    QM_NEEDS_DISPLAY();
    LoadEarned({"$ACH_FIRST_LEVEL", "$ACH_CHEATER"});
    Show(L"achievements");
    const std::vector<CAchievementManager::SAchievement>& list =
        CAchievementManager::GetSingleton()->GetAchievements();
    ASSERT_EQ(list.size(), 7u);
    ASSERT_NE(Text("$ACH_FIRST_LEVEL"), L"$ACH_FIRST_LEVEL");  // real texts, not the key
    for (unsigned i = 0; i < list.size(); ++i) {
        const CImageBox* cell = static_cast<const CImageBox*>(Cell(i));
        ASSERT_NE(cell, nullptr) << i;
        const bool earned = list[i].name == "$ACH_FIRST_LEVEL" || list[i].name == "$ACH_CHEATER";
        EXPECT_EQ(cell->GetImages(), std::vector<std::string>{earned ? list[i].image : kLocked}) << i;
        EXPECT_EQ(HintOf(cell), earned ? Text(list[i].name) + L"\n\n" + Text(list[i].desc) : Text(list[i].name)) << i;
        EXPECT_FALSE(cell->GetHint()->GetVisible()) << i;
    }
    EXPECT_EQ(Cell(7), nullptr);

    // Earned while the screen is up: it shows at the next show.
    Quietly([&] { CAchievementManager::GetSingleton()->AddAchievement(2, {L"add-achievement", L"$ACH_FIRST_KILL"}); });
    EXPECT_EQ(static_cast<CImageBox*>(Cell(0))->GetImages(), std::vector<std::string>{kLocked});
    Show(L"achievements");
    EXPECT_EQ(static_cast<CImageBox*>(Cell(0))->GetImages(), std::vector<std::string>{list[0].image});
    EXPECT_EQ(HintOf(Cell(0)), Text("$ACH_FIRST_KILL") + L"\n\n" + Text("$ACH_FIRST_KILL_DESC"));
}

TEST_F(CMenuScreensAchievementsTest, TheGridHasAsManyColumnsAsFitAndEveryShowRebuildsIt)
{
    QM_NEEDS_DISPLAY();
    LoadEarned({});
    const struct
    {
        int width;
        sf::Vector2f fifth;  // where the fifth cell goes
    } screens[] = {{800, {0, 138}}, {1024, {552, 0}}};
    for (const auto& screen : screens) {
        SetScreen(screen.width, 600);
        Show(L"achievements");
        EXPECT_EQ(Cell(4)->GetPosition(GU_PIXELS), screen.fifth) << screen.width;
        EXPECT_EQ(Cell(4)->GetSize(GU_PIXELS), sf::Vector2f(128, 128));
        Show(L"main-menu");
    }

    // Shown again with the pointer on a cell: its hint goes with it, and none is left over.
    Show(L"achievements");
    mRoot->SendMouseEvent(Middle(Cell(1)).x, Middle(Cell(1)).y, ME_MOVED);
    ASSERT_TRUE(Cell(1)->GetHint()->GetVisible());
    EXPECT_EQ(Hints(), std::make_pair(size_t{7}, size_t{1}));
    Show(L"achievements");
    EXPECT_EQ(Hints(), std::make_pair(size_t{7}, size_t{0}));
    mRoot->SendMouseEvent(Middle(Cell(2)).x, Middle(Cell(2)).y, ME_MOVED);
    EXPECT_TRUE(Cell(2)->GetHint()->GetVisible());
}

TEST_F(CMenuScreensAchievementsTest, AnEmptyListGivesAnEmptyPanel)
{
    QM_NEEDS_DISPLAY();
    Show(L"achievements");
    EXPECT_EQ(Cell(0), nullptr);
    EXPECT_EQ(Hints(), std::make_pair(size_t{0}, size_t{0}));
    EXPECT_NE(mRoot->FindObject("achievements-return-button"), nullptr);
}

}  // namespace
