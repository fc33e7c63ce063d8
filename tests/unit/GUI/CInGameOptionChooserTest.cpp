// The in-game option chooser: the ring of buttons round the player on the
// screen, the buttons following the option list, picks by index and by mouse,
// the handler's reference count across choosers, and the console's chooser.
#include "../Support/Display.h"
#include "GUI/CInGameOptionChooser.h"

#include "Commands/MiscCommands.h"
#include "GUI/CButton.h"
#include "GUI/CRoot.h"
#include "GUI/IOptionChooserHandler.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CMultiColorString.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"
#include "../Support/CameraFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace GUI;

// Records its picks and steps, and whether it still lives.
class CProbeHandler : public IOptionChooserHandler
{
public:
    explicit CProbeHandler(bool* alive = nullptr) : mAlive(alive)
    {
        if (mAlive)
            *mAlive = true;
    }
    ~CProbeHandler() override
    {
        if (mAlive)
            *mAlive = false;
    }
    void OptionSelected(unsigned long option) override { mPicks.push_back(static_cast<int>(option)); }
    void Update(float) override
    {
        ++mSteps;
        if (mHideOnStep && mChooser)
            mChooser->Hide();
    }

    std::vector<int> mPicks;
    int mSteps = 0;
    bool mHideOnStep = false;
    bool* mAlive;
};

class CInGameOptionChooserTest : public CameraFixture
{
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        System::Resource::CImage::dontLoadDataHack = true;
        mRoot = CRoot::GetSingleton();
        mRoot->SetTimeSource([this]() { return mNow; });
        Quietly([&] {
            mLogic = CLogic::GetSingleton();
            mSavedState = mLogic->GetState();
            mLogic->SetState(L"playing");
            mPlayer = mManager->CreatePlayer(L"player0");
            mChooser = CInGameOptionChooser::ForPlayer(mPlayer);
        });
        mPlayer->SetPosition(sf::Vector2f(0.0f, 0.0f), true);  // the view's centre: (400, 300)
        Step();  // the root takes the screen's size
    }

    void TearDown() override
    {
        Quietly([&] {
            mManager->Clear(true);  // the players' controllers take their choosers along
            mLogic->SetState(mSavedState);
        });
        mRoot->SetActiveObject(nullptr);
        mRoot->SetFocusedObject(nullptr);
        mRoot->SetTimeSource(nullptr);
        System::Resource::CImage::dontLoadDataHack = false;
        CameraFixture::TearDown();
    }

    // Lays the widgets out and steps the choosers, as a logic step does.
    void Step() { mRoot->FrameStarted(0.025f); }

    void Click(float x, float y)
    {
        mRoot->SendMouseEvent(x, y, ME_MOVED);
        mRoot->SendMouseEvent(x, y, ME_LEFT_PRESSED);
        mRoot->SendMouseEvent(x, y, ME_LEFT_RELEASED);
        mNow += 1.0;
    }

    static void ExpectPlace(const CGUIObject* button, float x, float y, float w, float h)
    {
        const sf::Vector2f& position = button->GetPosition(GU_PIXELS);
        const sf::Vector2f& size = button->GetSize(GU_PIXELS);
        EXPECT_NEAR(position.x, x, 0.01f) << button->GetName();
        EXPECT_NEAR(position.y, y, 0.01f) << button->GetName();
        EXPECT_NEAR(size.x, w, 1e-3f) << button->GetName();
        EXPECT_NEAR(size.y, h, 1e-3f) << button->GetName();
    }

    CRoot* mRoot = nullptr;
    CLogic* mLogic = nullptr;
    std::wstring mSavedState;
    CPlayer* mPlayer = nullptr;
    CInGameOptionChooser* mChooser = nullptr;
    double mNow = 5000.0;
};

}  // namespace

TEST_F(CInGameOptionChooserTest, TheControllersChooserHasTheGamesLook)
{
    QM_NEEDS_DISPLAY();
    ASSERT_NE(mChooser, nullptr);
    EXPECT_EQ(mChooser->GetPlayer(), mPlayer);
    mChooser->SetTitle("You have found a chest");
    mChooser->SetOptions({"Open it", "Leave it"});
    ASSERT_NE(mChooser->GetTitleButton(), nullptr);
    EXPECT_EQ(mChooser->GetTitleButton()->GetName(), "goc-title");
    EXPECT_EQ(mChooser->GetTitleButton()->GetText(), L"You have found a chest");
    ASSERT_EQ(mChooser->GetOptionButtons().size(), 2u);
    CButton* option = mChooser->GetOptionButtons()[1];
    EXPECT_EQ(option->GetName(), "goc-1");
    EXPECT_EQ(option->GetText(), L"Leave it");
    EXPECT_EQ(option->GetParent(), mRoot);
    EXPECT_EQ(option->GetLayer(), 28u);
    System::Resource::CResourceManager* cache = System::Resource::CResourceManager::GetSingleton();
    EXPECT_EQ(option->GetSprite()->GetSFSprite()->GetImage(), cache->GetImage("data/GUI/btn-up.png"));
    EXPECT_EQ(option->GetSpriteOver()->GetSFSprite()->GetImage(), cache->GetImage("data/GUI/btn-hover.png"));
    EXPECT_EQ(option->GetSpritePressed(), nullptr);
    EXPECT_EQ(option->GetCaption()->GetSFString()->GetColor(), sf::Color::White);

    mChooser->Show();
    Step();
    // 12 pixels for the options, 14 for the title, less where a caption must
    // shrink to stay inside its button; captions keep 4 % from the sides.
    const float optionSize = option->GetCaption()->GetSFString()->GetSize();
    const float titleSize = mChooser->GetTitleButton()->GetCaption()->GetSFString()->GetSize();
    EXPECT_GT(optionSize, 0.0f);
    EXPECT_LE(optionSize, 12.0f);
    EXPECT_GT(titleSize, 0.0f);
    EXPECT_LE(titleSize, 14.0f);
    EXPECT_NEAR(option->GetInnerRect().left - option->GetGlobalPosition().x, 2.4f, 1e-3f);
}

// The pickup ring's labels take several lines of their small buttons, at a
// size one can read, and stay inside them; the title above the ring stays on
// the screen wherever the hero stands, as far above the top option as in the
// middle of the screen: at the top edge too, where it could cover that label.
TEST_F(CInGameOptionChooserTest, LabelsStayInsideTheirButtonsAndTheTitleOnTheScreen)
{
    QM_NEEDS_DISPLAY();
    mChooser->SetTitle("Pickup a Fire staff?");
    mChooser->SetOptions({"swap with Strike", "take as Z weapon", "swap with Fire bolt", "swap with Błyskawica"});
    mChooser->Show();
    const struct {
        sf::Vector2f at;
    } places[] = {{{0.0f, 0.0f}},    {{100.0f, 0.0f}},    {{-100.0f, 0.0f}},  {{0.0f, -100.0f}},
                  {{0.0f, 100.0f}},  {{-100.0f, -100.0f}}, {{100.0f, -100.0f}}, {{100.0f, 100.0f}},
                  {{-100.0f, 100.0f}}};
    float titleAboveTop = 0.0f;  // from the title's top to the top option's, as in the middle
    for (const auto& place : places) {
        mPlayer->SetPosition(place.at, true);
        Step();
        Step();
        const CButton* title = mChooser->GetTitleButton();
        const float gap = mChooser->GetOptionButtons()[0]->GetGlobalPosition().y - title->GetGlobalPosition().y;
        if (&place == &places[0])
            titleAboveTop = gap;
        EXPECT_NEAR(gap, titleAboveTop, 0.01f) << place.at.x << " " << place.at.y;
        EXPECT_GE(title->GetGlobalPosition().x, 0.0f) << place.at.x << " " << place.at.y;
        EXPECT_GE(title->GetGlobalPosition().y, 0.0f) << place.at.x << " " << place.at.y;
        EXPECT_LE(title->GetGlobalPosition().x + title->GetGlobalSize().x, 800.0f) << place.at.x;
        EXPECT_LE(title->GetGlobalPosition().y + title->GetGlobalSize().y, 600.0f) << place.at.y;
        for (const CButton* option : mChooser->GetOptionButtons()) {
            const CMultiColorString* caption = const_cast<CButton*>(option)->GetCaption()->GetSFString();
            const Rect<float> text = caption->GetRect();
            const sf::Vector2f corner = caption->GetPosition();
            // A label of short words reads at 9 pixels or more; a long word alone may be smaller.
            if (option != mChooser->GetOptionButtons().back()) {
                EXPECT_GE(caption->GetSize(), 9.0f) << option->GetText().size();
            }
            EXPECT_GE(corner.x, option->GetGlobalPosition().x);
            EXPECT_GE(corner.y, option->GetGlobalPosition().y);
            EXPECT_LE(corner.x + text.right - text.left, option->GetGlobalPosition().x + 60.0f);
            EXPECT_LE(corner.y + text.bottom - text.top, option->GetGlobalPosition().y + 60.0f);
        }
    }
}

TEST_F(CInGameOptionChooserTest, TheOptionsStandOnARingRoundThePlayer)
{
    QM_NEEDS_DISPLAY();
    mChooser->SetTitle("title");
    mChooser->SetOptions({"a", "b", "c"});
    mChooser->Show();
    const std::vector<CButton*>& buttons = mChooser->GetOptionButtons();
    ExpectPlace(buttons[0], 370.0f, 190.0f, 60, 60);
    ExpectPlace(buttons[1], 439.28f, 310.0f, 60, 60);
    ExpectPlace(buttons[2], 300.72f, 310.0f, 60, 60);
    ExpectPlace(mChooser->GetTitleButton(), 160.0f, 142.0f, 480, 60);
    Step();
    EXPECT_TRUE(buttons[2]->GetVisible());
    EXPECT_NEAR(buttons[2]->GetGlobalPosition().x, 300.72f, 0.01f);

    // The ring follows the player; at the screen's edge it stays whole on the
    // screen, where every option can be clicked.
    mPlayer->SetPosition(sf::Vector2f(1.0f, 0.5f), true);
    Step();
    ExpectPlace(buttons[0], 434.0f, 222.0f, 60, 60);
    mPlayer->SetPosition(sf::Vector2f(100.0f, -100.0f), true);
    Step();
    ExpectPlace(buttons[0], 660.0f, 48.0f, 60, 60);  // below the title, itself at the top edge
    ExpectPlace(mChooser->GetTitleButton(), 320.0f, 0.0f, 480, 60);
    mPlayer->SetPosition(sf::Vector2f(-100.0f, 100.0f), true);
    Step();
    for (const CButton* button : buttons) {
        const sf::Vector2f at = button->GetGlobalPosition();
        EXPECT_GE(at.x, 0.0f);
        EXPECT_GE(at.y, 0.0f);
        EXPECT_LE(at.x + 60.0f, 800.0f);
        EXPECT_LE(at.y + 60.0f, 600.0f);
    }
    ExpectPlace(buttons[2], 10.72f, 500.0f, 60, 60);
}

TEST_F(CInGameOptionChooserTest, ButtonsFollowTheOptionList)
{
    mChooser->SetOptions({"a", "b", "c"});
    CButton* first = mChooser->GetOptionButtons()[0];
    mChooser->SetOptions({"x"});
    ASSERT_EQ(mChooser->GetOptionButtons().size(), 1u);
    EXPECT_EQ(mChooser->GetOptionButtons()[0], first);
    EXPECT_EQ(first->GetText(), L"x");
    EXPECT_EQ(mRoot->FindObject("goc-1"), nullptr);
    mChooser->SetOptions({"x", "y"});
    ASSERT_EQ(mChooser->GetOptionButtons().size(), 2u);
    EXPECT_EQ(mChooser->GetOptionButtons()[1]->mClickInt, 1);
    mChooser->SetOptions({});
    EXPECT_TRUE(mChooser->GetOptionButtons().empty());
    EXPECT_EQ(mRoot->FindObject("goc-0"), nullptr);
}

TEST_F(CInGameOptionChooserTest, ShownAndHiddenWithItsButtons)
{
    mChooser->SetTitle("t");
    mChooser->SetOptions({"a"});
    Step();
    EXPECT_FALSE(mChooser->GetOptionButtons()[0]->GetVisible());
    mChooser->Show();
    EXPECT_TRUE(mChooser->GetOptionButtons()[0]->GetVisible());
    EXPECT_TRUE(mChooser->GetTitleButton()->GetVisible());
    mChooser->Hide();
    EXPECT_FALSE(mChooser->GetOptionButtons()[0]->GetVisible());
    EXPECT_FALSE(mChooser->GetTitleButton()->GetVisible());
}

TEST_F(CInGameOptionChooserTest, APickGoesToTheHandlerWhichIsThenReleased)
{
    bool alive = false;
    CProbeHandler* handler = new CProbeHandler(&alive);
    mChooser->SetOptions({"a", "b"});
    mChooser->SetOptionHandler(handler);
    mChooser->Show();
    EXPECT_EQ(handler->mChooser, mChooser);
    EXPECT_EQ(handler->mPlayer, mPlayer);
    EXPECT_EQ(handler->GetRefCount(), 1);

    for (int outside : {-1, 2, 3}) {
        mChooser->OptionSelected(outside);
        EXPECT_TRUE(mChooser->IsVisible()) << outside;
        EXPECT_EQ(mChooser->GetOptionHandler(), handler);
    }
    EXPECT_TRUE(handler->mPicks.empty());

    Memory::RefCntPtr<CProbeHandler> kept(handler);  // kept past the pick to read it
    mChooser->OptionSelected(1);
    EXPECT_EQ(handler->mPicks, std::vector<int>{1});
    EXPECT_EQ(handler->GetRefCount(), 1);
    EXPECT_EQ(handler->mChooser, nullptr);
    kept = Memory::RefCntPtr<CProbeHandler>();
    EXPECT_FALSE(alive);
    EXPECT_EQ(mChooser->GetOptionHandler(), nullptr);
    EXPECT_FALSE(mChooser->IsVisible());
    // Without a handler a pick only hides.
    mChooser->Show();
    mChooser->OptionSelected(0);
    EXPECT_FALSE(mChooser->IsVisible());
}

TEST_F(CInGameOptionChooserTest, AClickOnAnOptionPicksIt)
{
    QM_NEEDS_DISPLAY();
    CProbeHandler* handler = new CProbeHandler();
    Memory::RefCntPtr<CProbeHandler> kept(handler);  // kept past the pick to read it
    mChooser->SetOptions({"a", "b", "c"});
    mChooser->SetOptionHandler(handler);
    mChooser->Show();
    Step();
    Click(469.28f, 340.0f);  // inside option 1
    EXPECT_EQ(handler->mPicks, std::vector<int>{1});
    EXPECT_FALSE(mChooser->IsVisible());
    EXPECT_EQ(handler->GetRefCount(), 1);
    kept = Memory::RefCntPtr<CProbeHandler>();
}

TEST_F(CInGameOptionChooserTest, TheSameHandlerAgainIsKept)
{
    bool alive = false;
    CProbeHandler* handler = new CProbeHandler(&alive);
    mChooser->SetOptions({"a"});
    mChooser->SetOptionHandler(handler);
    mChooser->SetOptionHandler(handler);  // as a touched loot does every step
    EXPECT_TRUE(alive);
    EXPECT_EQ(handler->GetRefCount(), 1);
    EXPECT_EQ(handler->mChooser, mChooser);
    mChooser->Show();
    Memory::RefCntPtr<CProbeHandler> kept(handler);  // kept past the pick to read it
    mChooser->OptionSelected(0);
    EXPECT_EQ(handler->mPicks, std::vector<int>{0});
    kept = Memory::RefCntPtr<CProbeHandler>();
    EXPECT_FALSE(alive);
}

TEST_F(CInGameOptionChooserTest, AHandlerSharedByTwoChoosers)
{
    CInGameOptionChooser* second = nullptr;
    Quietly([&] { second = CInGameOptionChooser::CreateChooser(); });
    second->SetPlayer(mPlayer);
    bool alive = false;
    CProbeHandler* handler = new CProbeHandler(&alive);
    mChooser->SetOptionHandler(handler);
    mChooser->Show();
    second->SetOptionHandler(handler);
    second->Show();
    EXPECT_FALSE(mChooser->IsVisible());  // the move hid the first
    EXPECT_EQ(mChooser->GetOptionHandler(), handler);
    EXPECT_EQ(handler->GetRefCount(), 2);
    EXPECT_EQ(handler->mChooser, second);

    // The first lets go: it hides the chooser the handler serves, the second.
    mChooser->SetOptionHandler(nullptr);
    EXPECT_FALSE(second->IsVisible());
    EXPECT_TRUE(alive);
    EXPECT_EQ(handler->mChooser, nullptr);
    Quietly([&] { delete second; });
    EXPECT_FALSE(alive);
    EXPECT_EQ(CInGameOptionChooser::GetActiveChoosers(), std::vector<CInGameOptionChooser*>{mChooser});
}

TEST_F(CInGameOptionChooserTest, TheStepClosesWhenPlayEndsAndStepsTheHandler)
{
    QM_NEEDS_DISPLAY();
    CProbeHandler* handler = new CProbeHandler();
    mChooser->SetOptions({"a"});
    mChooser->SetOptionHandler(handler);
    Step();
    EXPECT_EQ(handler->mSteps, 0);  // hidden: not stepped
    mChooser->Show();
    Step();
    EXPECT_EQ(handler->mSteps, 1);

    // The hero's death, the main menu, a state the console sets: the ring
    // closes, keeps its handler, and is not reopened by itself.
    for (const wchar_t* state : {L"death", L"main-menu", L"paused"}) {
        mChooser->Show();
        Quietly([&] { mLogic->SetState(state); });
        Step();
        EXPECT_FALSE(mChooser->IsVisible());
        EXPECT_EQ(mChooser->GetOptionHandler(), handler);
        Quietly([&] { mLogic->SetState(L"playing"); });
        Step();
        EXPECT_FALSE(mChooser->IsVisible());
    }

    // A handler that hides the chooser in its step stops the step there.
    handler->mHideOnStep = true;
    mPlayer->SetPosition(sf::Vector2f(1.0f, 0.0f), true);
    Step();
    EXPECT_FALSE(mChooser->IsVisible());
    ExpectPlace(mChooser->GetOptionButtons()[0], 370.0f, 190.0f, 60, 60);
}

// A ring open when the game pauses or when the HUD goes (a window, a
// cutscene) waits: its buttons are gone and take no click, and they are back
// with the play, where a click or a key takes the item as before. The hero
// need not step off and on again.
TEST_F(CInGameOptionChooserTest, AfterAPauseOrAHiddenHudTheRingTakesItsClickAndItsKey)
{
    QM_NEEDS_DISPLAY();
    const struct
    {
        const char* name;
        std::function<void(bool)> hold;
    } ways[] = {
        {"pause menu", [&](bool on) { mLogic->SetState(on ? L"pause-menu" : L"playing"); }},
        {"hud hidden", [&](bool on) { mChooser->SetCovered(on); }},
    };
    for (const auto& way : ways) {
        for (bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (byKey ? ", key" : ", click"));
            CProbeHandler* handler = new CProbeHandler();
            Memory::RefCntPtr<CProbeHandler> kept(handler);  // kept past the pick to read it
            mChooser->SetOptions({"a", "b", "c"});
            mChooser->SetOptionHandler(handler);
            mChooser->Show();
            Step();
            Quietly([&] { way.hold(true); });
            Step();
            EXPECT_TRUE(mChooser->IsVisible());
            EXPECT_FALSE(mChooser->GetOptionButtons()[1]->GetVisible());
            EXPECT_FALSE(mChooser->GetTitleButton() && mChooser->GetTitleButton()->GetVisible());
            Click(469.28f, 340.0f);  // where option 1 was: nothing there now
            EXPECT_TRUE(handler->mPicks.empty());
            EXPECT_EQ(mChooser->GetOptionHandler(), handler);

            Quietly([&] { way.hold(false); });
            Step();
            EXPECT_TRUE(mChooser->GetOptionButtons()[1]->GetVisible());
            if (byKey)
                mChooser->OptionSelected(1);  // what the input handler does for a visible ring
            else
                Click(469.28f, 340.0f);
            EXPECT_EQ(handler->mPicks, std::vector<int>{1});
            EXPECT_FALSE(mChooser->IsVisible());
            EXPECT_EQ(handler->GetRefCount(), 1);
        }
    }
}

TEST_F(CInGameOptionChooserTest, TheConsolesChooserPrintsThePick)
{
    CPlayerManager::GetSingleton()->RegisterPlayer(mPlayer, 0);
    const std::vector<std::wstring> open = {L"gui-create-chooser", L"yes", L"no"};
    CommandGuiCreateChooser(open.size(), open);
    EXPECT_TRUE(mChooser->IsVisible());
    EXPECT_EQ(mChooser->GetOptions(), (std::vector<std::string>{"yes", "no"}));
    EXPECT_EQ(StderrOf([&] { mChooser->OptionSelected(1); }), "OptionChosen: 1\n");
    EXPECT_EQ(mChooser->GetOptionHandler(), nullptr);

    CommandGuiCreateChooser(open.size(), open);
    const std::vector<std::wstring> bare = {L"gui-create-chooser"};
    CommandGuiCreateChooser(bare.size(), bare);
    EXPECT_FALSE(mChooser->IsVisible());

    CPlayerManager::GetSingleton()->UnregisterPlayer(0);
    EXPECT_EQ(StderrOf([&] { CommandGuiCreateChooser(open.size(), open); }), "");
    EXPECT_FALSE(mChooser->IsVisible());
}

TEST_F(CInGameOptionChooserTest, AChooserOutlivingTheRootForgetsItsButtons)
{
    mChooser->SetTitle("t");
    mChooser->SetOptions({"a", "b"});
    mChooser->Show();
    Quietly([&] { mRoot->Cleanup(); });  // as at exit, when the root may go first
    EXPECT_TRUE(mChooser->GetOptionButtons().empty());
    EXPECT_EQ(mChooser->GetTitleButton(), nullptr);
    mChooser->Hide();
    Quietly([&] { mRoot = CRoot::GetSingleton(); });
    mRoot->SetTimeSource([this]() { return mNow; });
}
