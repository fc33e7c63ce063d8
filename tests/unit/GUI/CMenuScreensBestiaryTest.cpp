// The readme and bestiary screens: the readme's text runs past its panel and
// moves with the bar; the bestiary's grid of the monsters met, sorted, with as
// many columns as fit, one card for all cells however often it is shown, and
// entries that are no monsters left out.
#include "../Support/Display.h"
#include "GUI/CMenuScreens.h"

#include "../Support/StderrCapture.h"
#include "GUI/CScrollBar.h"
#include "GUI/CScrollPanel.h"
#include "GUI/CTextArea.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/CBestiary.h"
#include "Logic/CLogic.h"
#include "WidgetTestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace GUI;

// The paths stand in the order the grid test expects its cells, which is plain string order: the
// bosses folder comes before monsters, and skeleton-mage.xml before skeleton.xml because '-' sorts
// before '.'.
const char* const kMonsters[] = {
    "data/physicals/bosses/bone-warden.xml",  "data/physicals/bosses/brood-mother.xml",
    "data/physicals/bosses/lich.xml",         "data/physicals/monsters/skeleton-mage.xml",
    "data/physicals/monsters/skeleton.xml",   "data/physicals/monsters/slime.xml",
    "data/physicals/monsters/spider-coward.xml", "data/physicals/monsters/spider.xml"};

class CMenuScreensBestiaryTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The tests compare the widgets' texts with the localizer's, so the three text files they
        // draw on are loaded before any screen is shown.
        Quietly([&] {
            mMenus = CLogic::GetSingleton()->GetMenuScreens();
            for (const char* file : {"menu", "bestiary", "aspects"})
                CLocalizator::GetSingleton()->Load(std::string("data/locale/en/") + file + ".xml");
        });
    }
    void TearDown() override
    {
        // The shared card goes before the cells that point at it: no cell may still have the focus.
        mRoot->SetFocusedObject(nullptr);
        WidgetTest::TearDown();
    }
    // Appends what the screen writes to stderr, so a message from an earlier Show is still in mLog
    // at the end of a test. The layout pass comes before anyone reads a position or a size.
    void Show(const std::wstring& name)
    {
        mLog += StderrOf([&] { mMenus->Show(name); });
        Layout();
    }
    void Meet(const std::string& file)
    {
        Quietly([&] { CBestiary::GetSingleton()->EnableMonster(file); });
    }
    CGUIObject* Panel(const char* name) const { return mRoot->FindObject(name); }
    // The name each cell's card shows, in cell order: the pointer enters each monster in turn.
    std::vector<std::wstring> Cells() const
    {
        // One card serves all the cells, so its name is copied out while the pointer is inside a
        // monster, before the next one refills it. The events go straight to the avatar, so the
        // pointer's position plays no part.
        std::vector<std::wstring> names;
        for (CGUIObject* cell : Panel("bestiary-panel")->GetChilds()) {
            // rfind with start 0 is a prefix test: children whose names don't begin with "beast"
            // are not cells and are passed over.
            if (cell->GetName().rfind("beast", 0) != 0)
                continue;
            CGUIObject* avatar = cell->FindObject("avatar");
            avatar->OnMouseEvent(0, 0, ME_FOCUS_GAINED);
            names.push_back(static_cast<CTextArea*>(avatar->GetHint()->FindObject("name"))->GetText());
            avatar->OnMouseEvent(0, 0, ME_FOCUS_LOST);
        }
        return names;
    }
    // Looks the expected texts up by key, so the tests hold whatever wording the locale files
    // give.
    static std::vector<std::wstring> Names(std::vector<const char*> keys)
    {
        std::vector<std::wstring> names;
        for (const char* key : keys)
            names.push_back(CLocalizator::GetSingleton()->GetText(key));
        return names;
    }
    static sf::Vector2f Middle(const CGUIObject* widget)
    {
        return widget->GetGlobalPosition() + widget->GetGlobalSize() * 0.5f;
    }
    // Adds one for each direct child of the root that bears the card's name; a card built anew on
    // each showing would raise the count above 1.
    size_t Cards() const
    {
        size_t count = 0;
        for (CGUIObject* child : mRoot->GetChilds())
            count += child->GetName() == "bestiary-page_tooltip";
        return count;
    }

    CMenuScreens* mMenus = nullptr;
    std::string mLog;
};

TEST_F(CMenuScreensBestiaryTest, TheReadmeRunsPastItsPanelAndMovesWithTheBar)
{
    QM_NEEDS_DISPLAY();
    Show(L"readme-screen");
    for (int step = 0; step < 3; ++step)
        Layout();  // a text takes its size, then its wrapping, then its height, a step each
    CGUIObject* panel = Panel("readme-panel");
    CTextArea* text = static_cast<CTextArea*>(panel->FindObject("readme-panel-text"));
    CScrollBar* bar = static_cast<CScrollBar*>(mRoot->FindObject("readme-scroll"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), CLocalizator::GetSingleton()->GetText("README_TEXT"));
    // More than twice the panel's height P, so bringing the text's end into view has to move it by
    // more than 2P - P = P. The last check of this test relies on that.
    EXPECT_GT(text->GetGlobalSize().y, 2.0f * panel->GetGlobalSize().y);
    EXPECT_FLOAT_EQ(bar->mHandleSize, 0.05f);
    EXPECT_EQ(static_cast<CScrollPanel*>(panel)->GetVerticalBar(), bar);

    const float top = text->GetGlobalPosition().y;
    bar->mValue = 1.0f;
    // The bar's new value reaches the text through a layout pass; without it the old position
    // would be read again.
    Layout();
    EXPECT_LT(text->GetGlobalPosition().y, top - panel->GetGlobalSize().y);
}

TEST_F(CMenuScreensBestiaryTest, TheGridShowsTheMonstersMetSortedInAsManyColumnsAsFit)
{
    QM_NEEDS_DISPLAY();
    ASSERT_NE(Names({"BESTIARY_LICH"}), Names({"BESTIARY_SLIME"}));  // real texts, not the missing-key mark
    // Met in reverse, so the expected order can only come from sorting and not from the order of
    // meeting.
    for (int i = 7; i >= 0; --i)
        Meet(kMonsters[i]);
    // Cells are 80 pixels wide and 90 apart. At width 800 a row holds seven, so the eighth starts
    // the second row at (0, 90); at 1024 it still fits the first row, at 7 * 90 = 630.
    const struct
    {
        int width;
        sf::Vector2f eighth;  // where the eighth cell goes
    } screens[] = {{800, {0, 90}}, {1024, {630, 0}}};
    for (const auto& screen : screens) {
        SetScreen(screen.width, 600);
        Show(L"bestiary");
        EXPECT_EQ(Cells(), Names({"BESTIARY_BONE_WARDEN", "BESTIARY_BROOD_MOTHER", "BESTIARY_LICH",
                                  "BESTIARY_SKELETON_MAGE", "BESTIARY_SKELETON", "BESTIARY_SLIME",
                                  "BESTIARY_SPIDERLING", "BESTIARY_SPIDER"}))
            << screen.width;
        // Cells are numbered from 0, which makes beast7 the eighth.
        const CGUIObject* eighth = Panel("bestiary-panel")->FindObject("beast7");
        EXPECT_EQ(eighth->GetPosition(GU_PIXELS), screen.eighth) << screen.width;
        EXPECT_EQ(eighth->GetSize(GU_PIXELS), sf::Vector2f(80, 80));
        // Leaves the bestiary, so the next pass opens it afresh at the other width.
        Show(L"main-menu");
    }
    EXPECT_EQ(Cards(), 1u);
}

TEST_F(CMenuScreensBestiaryTest, AnEntryThatIsNoMonsterIsLeftOutWithAMessage)
{
    QM_NEEDS_DISPLAY();
    Show(L"bestiary");
    EXPECT_EQ(Cells(), std::vector<std::wstring>{});
    EXPECT_EQ(Cards(), 0u);  // an empty bestiary makes no card

    Meet("data/physicals/npcs/elder.xml");
    Meet("data/physicals/monsters/slime.xml");
    // Shown twice on purpose: the second showing must add neither a second slime cell nor a second
    // card.
    Show(L"bestiary");
    Show(L"bestiary");
    EXPECT_EQ(Cells(), Names({"BESTIARY_SLIME"}));
    EXPECT_EQ(Cards(), 1u);
    EXPECT_NE(mLog.find("Bestiary: data/physicals/npcs/elder.xml is not a monster template; it is left out\n"),
              std::string::npos);
}

TEST_F(CMenuScreensBestiaryTest, TheCardShowsTheMonsterUnderThePointer)
{
    QM_NEEDS_DISPLAY();
    Meet("data/physicals/monsters/slime.xml");
    Show(L"bestiary");
    CGUIObject* avatar = Panel("bestiary-panel")->FindObject("beast0")->FindObject("avatar");
    CGUIObject* card = avatar->GetHint();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->GetVisible());
    // Sent through the root at the avatar's centre, so the root has to find the widget under the
    // pointer itself, unlike in Cells().
    mRoot->SendMouseEvent(Middle(avatar).x, Middle(avatar).y, ME_MOVED);
    EXPECT_TRUE(card->GetVisible());
    CLocalizator* locale = CLocalizator::GetSingleton();
    // Reads the card at each call, so the same lambda serves before and after the card is updated.
    const auto text = [&](const char* name) { return static_cast<CTextArea*>(card->FindObject(name))->GetText(); };
    EXPECT_EQ(text("name"), locale->GetText("BESTIARY_SLIME"));
    EXPECT_EQ(text("description"), locale->GetText("BESTIARY_SLIME_DESC"));
    EXPECT_NE(text("stats"), L"");

    Quietly([&] { mMenus->UpdateBestiaryTooltip(L"data/physicals/doors/wooden-door.xml"); });
    EXPECT_EQ(text("name"), locale->GetText("BESTIARY_SLIME"));  // no monster: the card stays
}

}  // namespace
