// The ability tree on screen: where nodes and rows go, buying a level by a
// click through the GUI root, the hover status, and rebuilds that leave no
// widgets behind.
#include "GUI/CAbilityTreeDisplayer.h"

#include "../Support/WorldFixture.h"
#include "GUI/CButton.h"
#include "GUI/CImageBox.h"
#include "GUI/CTextArea.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityTree.h"
#include "Logic/CPlayer.h"
#include "WidgetTestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <cmath>
#include <vector>

namespace {

using namespace GUI;

size_t CountWidgets(const CGUIObject* object)
{
    size_t count = 1;
    for (const CGUIObject* child : object->GetChilds())
        count += CountWidgets(child);
    return count;
}

class CAbilityTreeDisplayerTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Three nodes in the top row, a fourth below that needs the first.
        mTree.GetNodes().resize(4);
        const char* codes[] = {"a", "b", "c", "d"};
        for (size_t i = 0; i < 4; ++i) {
            mTree.GetNodes()[i].mCode = codes[i];
            mTree.GetNodes()[i].mAbility = &mAbilities[i];
            mTree.GetNodes()[i].mRow = i < 3 ? 0 : 1;
            mAbilities[i].mClass = CAbility::acBullet;
        }
        mTree.GetNodes()[3].mReqs = {{0, 1}};
        mPlayer = WorldFixture::QuietPlayer(L"", 0);
        Quietly([&] { mPlayer->BindAbilityTrees(&mTrees, &mCodes); });
        mDisplayer = mRoot->CreateAbilityTreeDisplayer("tree", 0, "fire");
        mDisplayer->SetPosition(0, 0, 0, 0);
        mDisplayer->SetPosition(100, 100, 600, 400, GU_PIXELS);
    }
    void TearDown() override
    {
        Quietly([&] { CPhysicalManager::GetSingleton()->Clear(true); });
        WidgetTest::TearDown();
    }
    const CAbilityTreeDisplayer::CAbilityNodeMirror& Node(size_t i) const
    {
        auto it = mDisplayer->GetNodes().begin();
        std::advance(it, i);
        return *it;
    }
    sf::Vector2f ButtonCentre(size_t i) const
    {
        const CButton* button = Node(i).mButton;
        return button->GetGlobalPosition() + button->GetGlobalSize() * 0.5f;
    }
    void Send(sf::Vector2f at, mouseEvent event)
    {
        mRoot->SendMouseEvent(at.x, at.y, event);
        mNow += 1.0;
    }

    CAbility mAbilities[4];
    CAbilityTree mTree;
    std::vector<CAbilityTree*> mTrees{&mTree};
    std::vector<std::string> mCodes{"fire"};
    CPlayer* mPlayer = nullptr;
    CAbilityTreeDisplayer* mDisplayer = nullptr;
};

}  // namespace

TEST_F(CAbilityTreeDisplayerTest, TheFirstBuildPlacesRowsAndSquareHolders)
{
    Layout();
    ASSERT_EQ(mDisplayer->GetNodes().size(), 4u);
    // A row of three: holder lefts at 17.5, 42.5 and 67.5 percent; five rows
    // at first, so the top row's centre line lies at 100/6 percent.
    const float h = 15.0f * 600.0f / 400.0f;
    for (size_t i = 0; i < 3; ++i) {
        const CImageBox* holder = Node(i).mHolder;
        EXPECT_NEAR(holder->GetPosition(GU_PERCENT).x * 100.0f, 17.5f + 25.0f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(holder->GetPosition(GU_PERCENT).y * 100.0f, 100.0f / 6.0f - h / 2.0f, 1e-3f);
        EXPECT_NEAR(holder->GetSize(GU_PERCENT).y * 100.0f, 22.5f, 1e-3f);
    }
    EXPECT_NEAR(Node(3).mHolder->GetPosition(GU_PERCENT).y * 100.0f, 200.0f / 6.0f - h / 2.0f, 1e-3f);
    Layout();
    EXPECT_NEAR(Node(0).mHolder->GetGlobalSize().x, 90.0f, 1e-3f);  // 90 by 90 pixels
    EXPECT_NEAR(Node(0).mHolder->GetGlobalSize().y, 90.0f, 1e-3f);
    EXPECT_EQ(Node(3).mDependencyLines.size(), 1u);

    // A tree without rows gets one row on a rebuild: all four share it.
    mDisplayer->mRefresh = true;
    Layout();
    ASSERT_EQ(mDisplayer->GetRows().size(), 1u);
    EXPECT_EQ(mDisplayer->GetRows()[0].size(), 4u);
    EXPECT_NEAR(Node(0).mHolder->GetPosition(GU_PERCENT).x * 100.0f, 20.0f - 7.5f, 1e-3f);
}

TEST_F(CAbilityTreeDisplayerTest, AClickBuysALevelThatTheRebuildShows)
{
    Layout();
    Layout();
    mPlayer->SetSkillPoints(0);
    Send(ButtonCentre(0), ME_MOVED);
    Send(ButtonCentre(0), ME_LEFT_PRESSED);
    Send(ButtonCentre(0), ME_LEFT_RELEASED);
    Layout();
    EXPECT_FALSE(Node(0).mLevelText->GetVisible());  // no points: nothing bought
    EXPECT_EQ(Node(0).mLevel, 0);

    mPlayer->SetSkillPoints(1);
    Send(ButtonCentre(0), ME_LEFT_PRESSED);
    Send(ButtonCentre(0), ME_LEFT_RELEASED);
    EXPECT_EQ(mPlayer->GetSkillPoints(), 0);
    Layout();
    EXPECT_EQ(Node(0).mLevel, 1);
    EXPECT_TRUE(Node(0).mLevelText->GetVisible());
    EXPECT_EQ(Node(0).mLevelText->GetText(), L"[1]");
    EXPECT_TRUE(Node(0).mButton->GetDragEnabled());  // an owned active ability can be dragged
    EXPECT_FALSE(Node(1).mButton->GetDragEnabled());
}

TEST_F(CAbilityTreeDisplayerTest, HoveringShowsThePurchaseStatus)
{
    Layout();
    Layout();
    CLocalizator* locale = CLocalizator::GetSingleton();
    const auto info = [&](size_t i) {
        return static_cast<CTextArea*>(Node(i).mButton->GetHint()->FindObject("info"))->GetText();
    };
    mPlayer->SetSkillPoints(1);
    Send(ButtonCentre(0), ME_MOVED);
    Layout();
    EXPECT_TRUE(mDisplayer->GetHoverBorder()->GetVisible());
    EXPECT_EQ(info(0), locale->GetText("CLICK_TO_BUY"));
    mPlayer->SetSkillPoints(0);
    Layout();
    EXPECT_EQ(info(0), locale->GetText("NOT_ENOUGH_SP"));
    mAbilities[1].mBuyable = false;
    Send(ButtonCentre(1), ME_MOVED);
    Layout();
    EXPECT_EQ(info(1), locale->GetText("ABILITY_NOT_FOR_SALE"));
    Send(sf::Vector2f(790, 590), ME_MOVED);
    Layout();
    EXPECT_FALSE(mDisplayer->GetHoverBorder()->GetVisible());
}

TEST_F(CAbilityTreeDisplayerTest, RebuildsLeaveTheWidgetCountFlat)
{
    Layout();
    const size_t widgets = CountWidgets(mRoot);
    const size_t registered = mRoot->GetObjects().size();
    for (int i = 0; i < 100; ++i) {
        mDisplayer->mRefresh = true;
        Layout();
    }
    EXPECT_EQ(CountWidgets(mRoot), widgets);
    EXPECT_EQ(mRoot->GetObjects().size(), registered);
}

TEST_F(CAbilityTreeDisplayerTest, AHiddenTreeHidesItsLines)
{
    Layout();
    ASSERT_NE(Node(3).mDependencyLines[0], nullptr);
    EXPECT_TRUE(Node(3).mDependencyLines[0]->mVisible);
    mDisplayer->SetVisible(false, true);
    Layout();
    EXPECT_FALSE(Node(3).mDependencyLines[0]->mVisible);
}

// The tree shows the fire ring's icon once the hero owns it: flames round a
// bright ring that read as fire, not the thin dark spikes of a snowflake.
TEST(AbilityIcons, TheFireRingsFlamesAreFireColoured)
{
    sf::Image icon;
    ASSERT_TRUE(icon.loadFromFile("data/abilities/icons/fire-nova.png"));
    ASSERT_EQ(icon.getSize(), sf::Vector2u(64, 64));
    // The band round the ring, where only the flames and the frame lie.
    size_t band = 0, flame = 0, dark = 0;
    for (unsigned y = 0; y < 64; ++y)
        for (unsigned x = 0; x < 64; ++x) {
            const float r = std::hypot(x + 0.5f - 32.0f, y + 0.5f - 32.0f);
            if (r < 19.0f || r > 26.0f)
                continue;
            const sf::Color c = icon.getPixel(x, y);
            ++band;
            flame += c.r >= 200 && c.g >= 90 && c.b <= 150;
            dark += c.r + c.g + c.b < 180;
        }
    EXPECT_GT(flame, band / 4) << flame << " of " << band;
    EXPECT_LT(dark, band / 10) << dark << " of " << band;
}
