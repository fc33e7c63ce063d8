// The mouse-cast ring: its buttons round the clamped cursor, opening and
// closing with the cursor put back, visibility, hovering and choosing.
#include "../Support/Display.h"
#include "Input/CMouseCaster.h"

#include "GUI/CButton.h"
#include "../GUI/GUITestSupport.h"
#include "Logic/CLogic.h"

#include <cmath>
#include <vector>

namespace {

using namespace GUI;

// Runs a ring of four buttons, 80 pixels in radius, against a pretend cursor. Cursor reads come
// from mCursor, and each move the ring makes is written back there and logged in mMoves, so no
// case touches the real pointer. Cast opens the ring round the cursor, Update refreshes visibility
// and hover, Focus settles the choice, and Stop closes the ring and puts the cursor back. SetUp
// also puts the game logic into the playing state, without which the ring would not stay open.
class CMouseCasterTest : public GUITest
{
protected:
    void SetUp() override
    {
        GUITest::SetUp();
        CMouseCaster::SetCursorAccess([this]() { return mCursor; },
                                      [this](const sf::Vector2i& to) {
                                          mCursor = to;
                                          mMoves.push_back(to);
                                      });
        CLogic* logic = CLogic::GetSingleton();
        mSavedState = logic->GetState();
        logic->SetState(L"playing");
        // The ring the options build.
        std::vector<std::wstring> labels{L"Q", L"W", L"E", L"R"};
        mRing.Initialize(labels, 80.0f);
        mRing.SetKeyImage("data/GUI/btn-up.png", "data/GUI/btn-hover.png");
        mRing.SetKeyFont("data/GUI/verdana.ttf", 16.0f, GU_PIXELS);
        mRing.SetKeyColor(sf::Color::White);
        mRing.SetKeySize(sf::Vector2<float>(60.0f, 60.0f), GU_PIXELS);
    }
    void TearDown() override
    {
        // The hooks are set on the class and capture this fixture, so they have to go before it is
        // destroyed; the logic state is shared too and is put back for later tests.
        CMouseCaster::SetCursorAccess(nullptr, nullptr);
        CLogic::GetSingleton()->SetState(mSavedState);
        GUITest::TearDown();
    }
    sf::Vector2f Centre(int i) const
    {
        // Only meaningful after Layout, since global position and size come from it. A 60-pixel
        // button whose corner is at (370, 190) has its centre at (400, 220).
        const CButton* button = mRing.GetButtons()[i];
        return button->GetGlobalPosition() + button->GetGlobalSize() / 2.0f;
    }

    CMouseCaster mRing;
    sf::Vector2i mCursor{400, 300};
    std::vector<sf::Vector2i> mMoves;
    std::wstring mSavedState;
};

TEST_F(CMouseCasterTest, ButtonsOfTheRing)
{
    const std::vector<CButton*>& buttons = mRing.GetButtons();
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[2]->GetName(), "mc-2");
    EXPECT_EQ(buttons[2]->GetText(), L"E");
    EXPECT_EQ(buttons[2]->GetLayer(), 28u);
    EXPECT_EQ(buttons[2]->GetParent(), mRoot);
    EXPECT_NE(buttons[2]->GetSpriteOver(), nullptr);
    // SetKeyImage was given only a normal and a hover image, so the pressed sprite stays null.
    EXPECT_EQ(buttons[2]->GetSpritePressed(), nullptr);
    EXPECT_EQ(mRing.GetState(), CMouseCaster::STATE_CLOSED);

    std::vector<std::wstring> none;
    CMouseCaster empty;
    empty.Initialize(none, 50.0f);
    EXPECT_TRUE(empty.GetButtons().empty());
    // With no labels the radius passed in is not taken over: 50 goes in and 0 is read back.
    EXPECT_EQ(empty.GetRadius(), 0.0f);
}

TEST_F(CMouseCasterTest, FourButtonsAtTopRightBottomAndLeft)
{
    QM_NEEDS_DISPLAY();
    mRing.Cast();
    Layout();
    // Clockwise from the top, each centre lies 80 from the cursor at (400, 300): the first is at
    // 300 - 80 = 220 in y.
    const sf::Vector2f expected[] = {{400, 220}, {480, 300}, {400, 380}, {320, 300}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(Centre(i).x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(Centre(i).y, expected[i].y, 1e-3f) << i;
        EXPECT_EQ(mRing.GetButtons()[i]->GetGlobalSize(), sf::Vector2f(60, 60));
    }
}

TEST_F(CMouseCasterTest, NearTheEdgeTheRingMovesInAndTheCursorComesBack)
{
    QM_NEEDS_DISPLAY();
    mCursor = sf::Vector2i(10, 300);
    mRing.Cast();  // never laid out: the margin is the radius alone
    EXPECT_EQ(mCursor, sf::Vector2i(80, 300));
    mRing.Stop();
    EXPECT_EQ(mCursor, sf::Vector2i(10, 300));
    Layout();
    mRing.Cast();
    // Once laid out, half a button joins the margin: 80 + 60 / 2 = 110.
    EXPECT_EQ(mCursor, sf::Vector2i(110, 300));
    EXPECT_EQ(mRing.GetSavedCursor(), sf::Vector2i(10, 300));
    mRing.Stop();
    EXPECT_EQ(mCursor, sf::Vector2i(10, 300));

    mCursor = sf::Vector2i(795, 595);
    mRing.Cast();
    // The far edges use the same margin on an 800 by 600 area: 800 - 110 = 690 and 600 - 110 =
    // 490.
    EXPECT_EQ(mCursor, sf::Vector2i(690, 490));
    mRing.Stop();
    // Three openings and three closings, one cursor move each.
    EXPECT_EQ(mMoves.size(), 6u);
    mRing.Stop();  // closed: the cursor stays
    EXPECT_EQ(mMoves.size(), 6u);
}

TEST_F(CMouseCasterTest, VisibleOnlyWhileOpenAndWhilePlaying)
{
    auto visible = [this]() {
        std::vector<bool> shown;
        for (const CButton* button : mRing.GetButtons())
            shown.push_back(button->GetVisible());
        return shown;
    };
    mRing.Update();
    EXPECT_EQ(visible(), std::vector<bool>(4, false));
    mRing.Cast();
    mRing.Update();
    EXPECT_TRUE(mRing.IsActive());
    EXPECT_EQ(visible(), std::vector<bool>(4, true));
    CLogic::GetSingleton()->SetState(L"main-menu");
    // Leaving the playing state closes the ring on the next Update rather than merely hiding its
    // buttons.
    mRing.Update();
    EXPECT_FALSE(mRing.IsActive());
    EXPECT_EQ(visible(), std::vector<bool>(4, false));
}

TEST_F(CMouseCasterTest, HoveringAndChoosing)
{
    QM_NEEDS_DISPLAY();
    mRing.Cast();
    Layout();
    // Hover comes from mouse events sent to the GUI root, not from mCursor, so the two are set
    // separately in this case.
    mRoot->SendMouseEvent(400, 220, ME_MOVED);
    mRing.Update();
    EXPECT_EQ(mRing.GetHovered(), 0);
    EXPECT_EQ(mRing.GetChosen(), -1);  // a change: the previous step had none
    mRing.Update();
    EXPECT_EQ(mRing.GetChosen(), 0);
    mRoot->SendMouseEvent(480, 300, ME_MOVED);
    mRing.Update();
    EXPECT_EQ(mRing.GetHovered(), 1);
    // The choice trails the hover by one Update: button 1 is hovered now, while the choice is
    // still the one hovered a step earlier.
    EXPECT_EQ(mRing.GetChosen(), 0);
    mRoot->SendMouseEvent(400, 300, ME_MOVED);  // the middle of the ring
    mRing.Update();
    EXPECT_EQ(mRing.GetHovered(), -1);

    mRoot->SendMouseEvent(400, 380, ME_MOVED);
    mRing.Update();
    mCursor = sf::Vector2i(400, 380);
    // Focus takes the hovered button at once, without waiting for another Update, and returns the
    // cursor to the middle of the ring.
    mRing.Focus();
    EXPECT_EQ(mRing.GetState(), CMouseCaster::STATE_CHOSEN);
    EXPECT_EQ(mRing.GetChosen(), 2);
    EXPECT_EQ(mCursor, sf::Vector2i(400, 300));
    mRing.Stop();
    EXPECT_EQ(mRing.GetState(), CMouseCaster::STATE_CLOSED);
    EXPECT_EQ(mRing.GetChosen(), -1);
}

}  // namespace
