// The options screen (an editable copy of the options, with a snapshot that
// survives the key-binding screens), the key-binding screens (rows by the
// control mode, keys kept across a box click, saving into the own scheme) and
// the two loading pictures.
#include "../Support/Display.h"
#include "GUI/CMenuScreens.h"

#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"
#include "CGame.h"
#include "CGameOptions.h"
#include "Console/CConsole.h"
#include "GUI/CButton.h"
#include "GUI/CCheckBox.h"
#include "GUI/CDropList.h"
#include "GUI/CImageBox.h"
#include "GUI/CKeyReader.h"
#include "GUI/CLoadingScreen.h"
#include "GUI/CScrollBar.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Input/CBindManager.h"
#include "Logic/CLogic.h"
#include "Utils/FileUtils.h"
#include "Utils/KeyCodes.h"
#include "WidgetTestSupport.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using GUI::CMenuScreens;
using System::Input::CBindManager;

class CMenuScreensOptionsTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // The user directory is swapped for a scratch one after the base set-up and put back in
        // TearDown, so the config.xml these tests save never lands in the player's own directory.
        WidgetTest::SetUp();
        mSavedUserDir = CGameOptions::GetSingleton()->mUserDir;
        CGameOptions::GetSingleton()->mUserDir = mUser.Path().string();
        Quietly([&] { mLogic = CLogic::GetSingleton(); });
        mMenus = mLogic->GetMenuScreens();
        // The flag is static and outlives the fixture, so it is cleared both here and in TearDown;
        // a test that stopped halfway can't pass it on.
        CMenuScreens::enteredOptionsFromChooseControlsScheme = false;
    }
    void TearDown() override
    {
        CMenuScreens::enteredOptionsFromChooseControlsScheme = false;
        // The menus hold the game paused while they are open, and the game object is shared
        // between tests.
        CGame::GetSingleton()->SetPaused(false);
        CGameOptions::GetSingleton()->mUserDir = mSavedUserDir;
        WidgetTest::TearDown();
    }

    // Two schemes for player 0: "Keys" (W walks) and the own one, under its locale name.
    void AddSchemes(bool own = true)
    {
        // The order matters: "Keys" gets index 0 and is the one picked by SetControls, while the
        // own scheme comes last, where the saving test looks for it with back().
        CGameOptions* options = CGameOptions::GetSingleton();
        options->AddControlScheme(0, "Keys", "", "", 0);
        options->SetKeyBinding(std::string("Keys"), "MoveUp", 'w', 0, -2.0f, true);
        options->SetKeyBinding(std::string("Keys"), "Abi-0", 'j', 0, -2.0f, true);
        if (own)
            options->AddControlScheme(0, "$CTRL_SET_USER", "", "", 0);
        options->SetControls(0ul, 0);
    }
    void Show(const std::wstring& name)
    {
        Quietly([&] { mMenus->Show(name); });
    }
    // From the main menu through the options, laid out as on the screen.
    void OpenTheBindingScreenAsAPlayerDoes()
    {
        // Leaves three entries in the history: the main menu, the options and the key screen. The
        // layout at the end is needed because Click aims at the widgets' centres.
        mLogic->SetState(L"main-menu");
        Show(L"main-menu");
        Show(L"options");
        Show(L"binding-options0");
        Layout();
    }

    // A menu window among the root's own children: a button of another menu may share its name.
    GUI::CGUIObject* Window(const std::string& name) const
    {
        for (GUI::CGUIObject* child : mRoot->GetChilds())
            if (child->GetName() == name)
                return child;
        return nullptr;
    }
    template <typename T>
    T* In(const char* window, const std::string& name) const
    {
        // Neither the window nor the type is checked: the window must already exist, and the named
        // widget must really be a T.
        return static_cast<T*>(Window(window)->FindObject(name));
    }
    GUI::CScrollBar* Music() const { return In<GUI::CScrollBar>("options", "music-volume"); }
    GUI::CDropList* List(const char* name) const { return In<GUI::CDropList>("options", name); }
    GUI::CCheckBox* Box(const char* name) const { return In<GUI::CCheckBox>("binding-options0", name); }
    std::vector<std::string> Actions() const
    {
        std::vector<std::string> actions;
        for (const CMenuScreens::keyBinding& row : mMenus->GetKeyBindings(0))
            actions.push_back(row.action);
        return actions;
    }
    // Gives null when the current mode has no row for the action. The tests ask again after each
    // rebuild of the rows instead of keeping the pointer, since a row may be gone by then.
    GUI::CKeyReader* Reader(const std::string& action) const
    {
        for (const CMenuScreens::keyBinding& row : mMenus->GetKeyBindings(0))
            if (row.action == action)
                return row.reader;
        return nullptr;
    }
    // Sets the marks alone; the rows follow when UpdateBindingOptions is called, as they do after
    // a click on a box.
    void SetBoxes(bool absolute, bool look, bool cast, bool separate, bool pnc) const
    {
        Box("absolute")->mChecked = absolute;
        Box("mouse-look")->mChecked = look;
        Box("mouse-cast")->mChecked = cast;
        Box("separate-seq")->mChecked = separate;
        Box("pnc-movement")->mChecked = pnc;
    }
    std::string Config() const { return FileUtils::ReadFromFile(mUser / "config.xml"); }
    // Unwinds a copy of the stack and inserts each name at the front, so the result runs from the
    // oldest screen to the current one and the real history stays whole.
    std::vector<std::wstring> History() const
    {
        std::vector<std::wstring> names;
        for (auto copy = mMenus->mHistory; !copy.empty(); copy.pop())
            names.insert(names.begin(), copy.top());
        return names;
    }
    static sf::Vector2f Centre(const GUI::CGUIObject* widget)
    {
        return widget->GetGlobalPosition() + widget->GetGlobalSize() / 2.0f;
    }
    // mNow goes up by 1.0 after each event, so a press and its release don't share one time, and
    // the layout lets the next event meet the widgets where they now are.
    void Send(sf::Vector2f at, GUI::mouseEvent event)
    {
        Quietly([&] { mRoot->SendMouseEvent(at.x, at.y, event); });
        mNow += 1.0;
        Layout();
    }
    void Click(const GUI::CGUIObject* widget)
    {
        // The centre is taken once, before the press, so the release lands on the same point even
        // if the press changes the widget.
        const sf::Vector2f at = Centre(widget);
        Send(at, GUI::ME_LEFT_PRESSED);
        Send(at, GUI::ME_LEFT_RELEASED);
    }
    static sf::Event KeyEvent(sf::Keyboard::Key code)
    {
        sf::Event event;
        // The type is set by hand because sf::Event is a tagged union: it tells the receiver that
        // the key member is the one to read. The four false values are the modifier keys, none
        // held.
        event.type = sf::Event::KeyPressed;
        event.key = {code, false, false, false, false};
        return event;
    }

    ScratchDir mUser;
    std::string mSavedUserDir;
    CLogic* mLogic = nullptr;
    CMenuScreens* mMenus = nullptr;
};

TEST_F(CMenuScreensOptionsTest, VideoModeTexts)
{
    EXPECT_EQ(CMenuScreens::GenVideoMode(1024, 768, 32), L"1024 x 768 x 32");
    EXPECT_EQ(CMenuScreens::GenVideoMode(800, 600, 24), L"800 x 600 x 24");
}

TEST_F(CMenuScreensOptionsTest, TheWidgetsShowTheOptionsAndSaveSnapsTheVolumes)
{
    QM_NEEDS_DISPLAY();
    CGameOptions* options = CGameOptions::GetSingleton();
    options->mWidth = 800;
    options->mHeight = 600;
    options->mBpp = 32;
    options->mMusicVolume = 100.0f;  // above 1: a full slider
    options->mSoundVolume = 0.25f;
    options->mLang = "en";
    Show(L"main-menu");
    Show(L"options");
    EXPECT_EQ(List("resolution")->GetSelectedOption(), L"800 x 600 x 32");
    EXPECT_FLOAT_EQ(Music()->mValue, 1.0f);
    EXPECT_FLOAT_EQ(In<GUI::CScrollBar>("options", "sound-volume")->mValue, 0.25f);
    EXPECT_EQ(List("language")->GetSelectedOption(), L"English");

    // Only the music slider is moved, yet both volumes are snapped by saving: 0.5 becomes 49/99,
    // about 0.4949, and the untouched 0.25 becomes 24/99, about 0.2424. That fits (100v - 1) / 99
    // for a slider at v.
    Music()->mValue = 0.5f;
    Quietly([&] { mMenus->SaveOptions(); });
    EXPECT_NEAR(options->mMusicVolume, 49.0f / 99.0f, 1e-6f);
    EXPECT_NEAR(options->mSoundVolume, 24.0f / 99.0f, 1e-6f);
    EXPECT_EQ(options->mWidth, 800);  // no listed mode chosen: the mode stays
    EXPECT_EQ(options->mBpp, 32);
    // The file holds the snapped volume with six decimals, 49/99 = 0.494949, and not the slider's
    // 0.5.
    EXPECT_NE(Config().find("music=\"0.494949\""), std::string::npos) << Config();
    // Saving goes back one screen.
    EXPECT_EQ(mMenus->mHistory.top(), L"main-menu");
}

TEST_F(CMenuScreensOptionsTest, TheLanguageChosenIsWrittenForTheNextStart)
{
    QM_NEEDS_DISPLAY();
    Show(L"main-menu");
    Show(L"options");
    GUI::CDropList* language = List("language");
    std::vector<std::wstring> names;
    for (GUI::CButton* option : language->GetOptions())
        names.push_back(option->GetText());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"English", L"Polski"}));
    // The list shows the languages by their own names, while the options and the file keep the
    // short code, here "pl".
    language->SetSelectedOption(L"Polski");
    Quietly([&] { mMenus->SaveOptions(); });
    EXPECT_EQ(CGameOptions::GetSingleton()->mLang, "pl");
    EXPECT_NE(Config().find("<locale lang=\"pl\" />"), std::string::npos) << Config();
    // The options object outlives the test, so English is put back for the tests that follow.
    CGameOptions::GetSingleton()->mLang = "en";
}

TEST_F(CMenuScreensOptionsTest, AnEditSurvivesAVisitToTheKeysButNotACancel)
{
    QM_NEEDS_DISPLAY();
    CGameOptions::GetSingleton()->mMusicVolume = 1.0f;
    Show(L"main-menu");
    Show(L"options");
    Music()->mValue = 0.3f;
    // Goes through ShowBindingOptions and not the plain Show helper, because the edited values
    // have to be kept before the options screen is left.
    Quietly([&] { mMenus->ShowBindingOptions(L"binding-options0"); });
    EXPECT_EQ(mMenus->mHistory.top(), L"binding-options0");
    Quietly([&] { mMenus->ShowPrevious(); });
    // The kept edit has been through the same snapping as a saved one: 0.3 comes back as 29/99,
    // about 0.2929.
    EXPECT_NEAR(Music()->mValue, 29.0f / 99.0f, 1e-6f);
    // Cancel drops the edit: the options are unchanged and show again when the screen opens.
    Quietly([&] { mMenus->CancelOptions(); });
    EXPECT_EQ(mMenus->mHistory.top(), L"main-menu");
    // The edit lived in the screen's copy, so the real option still has 1.0 and the slider takes
    // that value at the next opening.
    EXPECT_FLOAT_EQ(CGameOptions::GetSingleton()->mMusicVolume, 1.0f);
    Show(L"options");
    EXPECT_FLOAT_EQ(Music()->mValue, 1.0f);
}

TEST_F(CMenuScreensOptionsTest, SavingFromTheFirstGameChoiceLeavesItToo)
{
    QM_NEEDS_DISPLAY();
    // Cancelling goes one step back, to the choice of controls; saving also leaves the choice and
    // ends on the main menu. In both cases the static flag must be down again.
    const struct
    {
        bool save;
        const wchar_t* top;
    } cases[] = {{false, L"choose-controls-menu"}, {true, L"main-menu"}};
    for (const auto& c : cases) {
        // The history of the case before is emptied first, so the top entry checked below comes
        // from this case alone.
        while (!mMenus->mHistory.empty())
            mMenus->mHistory.pop();
        Show(L"main-menu");
        Show(L"choose-controls-menu");
        Show(L"options-from-choose-controls");
        Quietly([&] { c.save ? mMenus->SaveOptions() : mMenus->CancelOptions(); });
        EXPECT_EQ(mMenus->mHistory.top(), c.top);
        EXPECT_FALSE(CMenuScreens::enteredOptionsFromChooseControlsScheme);
    }
}

TEST_F(CMenuScreensOptionsTest, RowsFollowTheControlMode)
{
    QM_NEEDS_DISPLAY();
    AddSchemes();
    Show(L"main-menu");
    Show(L"options");
    // What the cases pin down: cast with separate replaces the four Abi rows by SpecialAttack and
    // QuickAttack; absolute swaps the moves for their Abs forms and drops the turns; pnc alone
    // drops the moves and keeps just Abi-0 of the four, but has no effect on the rows when
    // absolute is set too.
    const struct
    {
        bool absolute, look, cast, separate, pnc;
        std::vector<std::string> actions;
    } cases[] = {
        {false, false, false, false, false,
         {"MoveUp", "MoveDown", "MoveLeft", "MoveRight", "TurnLeft", "TurnRight", "Abi-0", "Abi-1", "Abi-2",
          "Abi-3", "Help", "Abilities"}},
        {false, false, true, true, false,
         {"MoveUp", "MoveDown", "MoveLeft", "MoveRight", "TurnLeft", "TurnRight", "SpecialAttack", "QuickAttack",
          "Help", "Abilities"}},
        {true, false, false, false, true,
         {"MoveUpAbs", "MoveDownAbs", "MoveLeftAbs", "MoveRightAbs", "Abi-0", "Abi-1", "Abi-2", "Abi-3", "Help",
          "Abilities"}},
        {false, false, false, false, true, {"Abi-0", "Help", "Abilities", "PointNClick", "NextItem", "PrevItem"}},
        {true, true, false, false, false,
         {"MoveUpAbs", "MoveDownAbs", "MoveLeftAbs", "MoveRightAbs", "Abi-0", "Abi-1", "Abi-2", "Abi-3", "Help",
          "Abilities"}},
    };
    for (const auto& c : cases) {
        // Each case opens the screen anew and leaves it again, so the history doesn't grow from
        // case to case; the boxes are all set, so nothing carries over from the case before.
        Show(L"binding-options0");
        SetBoxes(c.absolute, c.look, c.cast, c.separate, c.pnc);
        Quietly([&] { mMenus->UpdateBindingOptions(0); });
        EXPECT_EQ(Actions(), c.actions);
        mMenus->ShowPrevious();
    }
    // Two columns, the first pair at y 25, each further pair 5 lower.
    const auto& rows = mMenus->GetKeyBindings(0);
    // The rows are those of the last case, whose ten actions make five pairs. The size is asserted
    // because the checks below index up to 9.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_NEAR(rows[0].label->GetPosition(GUI::GU_PERCENT).x, 0.10f, 1e-5f);
    EXPECT_NEAR(rows[1].reader->GetPosition(GUI::GU_PERCENT).x, 0.75f, 1e-5f);
    // Row 9 is the second of pair 9 / 2 = 4, counted from 0, so it lies at 25 + 4 * 5 = 45
    // percent.
    EXPECT_NEAR(rows[9].reader->GetPosition(GUI::GU_PERCENT).y, 0.45f, 1e-5f);
}

// The deepest layer of a widget and its descendants: lower layers are drawn in front.
unsigned FrontLayer(const GUI::CGUIObject* widget)
{
    // Starts from the widget's own layer and takes the least of the whole subtree, since a child
    // may lie in front of its parent. A notice with a smaller number than this is in front of all
    // of it.
    unsigned front = widget->GetLayer();
    for (const GUI::CGUIObject* child : widget->GetChilds())
        front = std::min(front, FrontLayer(child));
    return front;
}

// Refused on the options screen, the joystick is said where the player looks:
// in front of the menus, gone again while they still hold the game.
TEST_F(CMenuScreensOptionsTest, AJoystickRefusedOnTheOptionsScreenIsSaidInFrontOfTheMenus)
{
    QM_NEEDS_DISPLAY();
    // A connected joystick would make the scheme acceptable, and there would be no refusal to look
    // at.
    ASSERT_FALSE(CBindManager::JoystickConnected());
    CGameOptions* options = CGameOptions::GetSingleton();
    AddSchemes(false);
    options->AddControlScheme(0, "Pad", "", "", 0);
    // The scheme just added is the last, hence the count less one. The Abi-0 key given to it lies
    // in the joystick's range, which makes it a scheme that needs the joystick.
    const unsigned long pad = CBindManager::GetBindManagersCount(0) - 1;
    CBindManager::GetBindManagerAt(pad, 0)->Add("Abi-0", CBindManager::JOYSTICK_FIRST_SLOT + 1, 0.0f, false);
    Show(L"main-menu");
    Show(L"options");
    Layout();
    bool refused = false;
    Quietly([&] { refused = CMenuScreens::RefuseJoystickScheme(L"Pad", 0); });
    EXPECT_TRUE(refused);
    // Leaves the options before looking for the notice: it has to outlast the screen on which the
    // scheme was refused.
    Quietly([&] { mMenus->ShowPrevious(); });
    ASSERT_EQ(mMenus->mHistory.top(), L"main-menu");

    const std::wstring said = CLocalizator::GetSingleton()->GetText("NO_JOYSTICK");
    // The message system names its text areas "...msg".
    const auto notice = [&]() -> const GUI::CGUIObject* {
        // Searched for afresh on each call, because the message system takes the notice away in
        // time and a kept pointer would then point at nothing.
        for (const GUI::CGUIObject* child : mRoot->GetChilds()) {
            const std::string& name = child->GetName();
            // The length is tested before the suffix: for a name shorter than three characters,
            // size() - 3 would wrap round to a huge position and compare would throw.
            if (child->GetType() == GUI::GT_TEXT_AREA && name.size() > 3 &&
                name.compare(name.size() - 3, 3, "msg") == 0 &&
                static_cast<const GUI::CTextArea*>(child)->GetText() == said)
                return child;
        }
        return nullptr;
    };
    ASSERT_NE(notice(), nullptr);
    const GUI::CGUIObject* menu = Window("main-menu");
    ASSERT_NE(menu, nullptr);
    // Strictly less, as the smaller layer is drawn in front: on an equal layer the notice could
    // still be hidden by some part of the menu.
    EXPECT_LT(notice()->GetLayer(), FrontLayer(menu));

    // Five seconds of steps as the game gives them while the menu pauses it.
    CGame* game = CGame::GetSingleton();
    CMessageSystem* messages = CMessageSystem::GetSingleton();
    // 200 steps of 0.025 make the five seconds. The messages get a frame only if the current kind
    // of pause lets them run, so a pause that stopped them would leave the notice standing and
    // fail the check after the loop.
    for (int step = 0; step < 200; ++step) {
        // The variant is present while something pauses the game. It is asserted in every step
        // because the next line reads it, and because the test means nothing once the pause has
        // ended.
        ASSERT_TRUE(game->ChoosePauseVariant().has_value());
        if (messages->FramesDuringPause(*game->ChoosePauseVariant()))
            messages->FrameStarted(0.025f);
    }
    EXPECT_EQ(notice(), nullptr);
}

TEST_F(CMenuScreensOptionsTest, KeysComeFromThePickedSchemeAndEditsSurviveABoxClick)
{
    QM_NEEDS_DISPLAY();
    AddSchemes();
    Show(L"main-menu");
    Show(L"options");
    Show(L"binding-options0");
    // Starts from all boxes off, the mode in which the moves and all four Abi rows are present.
    SetBoxes(false, false, false, false, false);
    Quietly([&] { mMenus->UpdateBindingOptions(0); });
    EXPECT_EQ(Reader("MoveUp")->GetKey(), 'w');
    EXPECT_EQ(Reader("Abi-0")->GetKey(), 'j');
    EXPECT_EQ(Reader("Help")->GetKey(), -1);  // never bound: "???"
    EXPECT_EQ(Reader("Help")->GetText(), L"???");

    // Two edits that are not saved. Both actions lose their row in the next step, so their keys
    // must come from the scheme when the rows return: 'w' for MoveUp and -1 for Abi-1, which
    // "Keys" doesn't bind.
    Reader("MoveUp")->SetKey('u');
    Reader("Abi-1")->SetKey('k');
    Box("pnc-movement")->mChecked = true;  // Abi-1 and the moves go, Abi-0 stays
    Quietly([&] { mMenus->UpdateBindingOptions(0); });
    EXPECT_EQ(Reader("MoveUp"), nullptr);
    Box("pnc-movement")->mChecked = false;
    Quietly([&] { mMenus->UpdateBindingOptions(0); });
    // Back from the scheme, not the edit, for the actions that lost their row.
    EXPECT_EQ(Reader("MoveUp")->GetKey(), 'w');
    EXPECT_EQ(Reader("Abi-1")->GetKey(), -1);
    EXPECT_EQ(Reader("Abi-0")->GetKey(), 'j');
}

TEST_F(CMenuScreensOptionsTest, AKeyCaptureComesBackToItsScreen)
{
    QM_NEEDS_DISPLAY();
    AddSchemes();
    Show(L"main-menu");
    Show(L"options");
    Show(L"binding-options0");
    GUI::CKeyReader* reader = Reader("MoveUp");
    ASSERT_NE(reader, nullptr);
    // Calls the reader's handlers directly, without mouse or keyboard, to look at the history
    // alone: starting a capture puts the same screen on top a second time, making four entries,
    // and setting a key takes that one off again.
    reader->mOnClickString(reader->mClickString);
    EXPECT_EQ(mMenus->mHistory.size(), 4u);
    EXPECT_EQ(mMenus->mHistory.top(), L"binding-options0");
    reader->mOnKeySet();
    EXPECT_EQ(mMenus->mHistory.size(), 3u);
}

TEST_F(CMenuScreensOptionsTest, EscapeInAWaitingReaderKeepsItsKeyAndTheScreenLeavesWithOneStepBack)
{
    QM_NEEDS_DISPLAY();
    AddSchemes();
    OpenTheBindingScreenAsAPlayerDoes();
    ASSERT_EQ(Reader("MoveUp")->GetKey(), 'w');
    // The history as it stands before any press; both the dropped presses and the abandoned
    // capture must leave exactly this.
    const std::vector<std::wstring> history = History();

    // Two presses on the reader let go elsewhere start no capture and leave no step behind.
    for (int press = 0; press < 2; ++press) {
        Send(Centre(Reader("MoveUp")), GUI::ME_LEFT_PRESSED);
        // A point near the lower left corner, away from the reader: a capture needs the release on
        // the reader too.
        Send(sf::Vector2f(5.0f, 595.0f), GUI::ME_LEFT_RELEASED);
        EXPECT_FALSE(Reader("MoveUp")->IsCapturing());
    }
    EXPECT_EQ(History(), history);

    // Escape reaches the waiting reader before the menus go back to this screen.
    Click(Reader("MoveUp"));
    ASSERT_TRUE(Reader("MoveUp")->IsCapturing());
    // Sent to the game and not to the reader, so the test covers who gets Escape first. If the
    // menus took it before the reader, the capture would be left hanging.
    Quietly([&] { CGame::GetSingleton()->DispatchEvent(KeyEvent(sf::Keyboard::Escape)); });
    EXPECT_EQ(Reader("MoveUp")->GetKey(), 'w');
    EXPECT_EQ(Reader("MoveUp")->GetText(), L"W");
    // The reader must give up being the active object as well, or it would go on catching the keys
    // that follow.
    EXPECT_EQ(mRoot->GetActiveObject(), nullptr);
    EXPECT_EQ(History(), history);
    EXPECT_TRUE(Window("binding-options0")->GetVisible());

    // One step is enough to reach the options, which shows that the capture's own history entry
    // went away with it.
    Quietly([&] { mMenus->ShowPrevious(); });  // the screen's cancel button
    EXPECT_TRUE(Window("options")->GetVisible());
    EXPECT_FALSE(Window("binding-options0")->GetVisible());
}

TEST_F(CMenuScreensOptionsTest, TheConsolesKeyDuringACaptureOpensTheConsoleAndBindsNothing)
{
    QM_NEEDS_DISPLAY();
    AddSchemes();
    OpenTheBindingScreenAsAPlayerDoes();
    Click(Reader("MoveUp"));
    CConsole* console = CConsole::GetSingleton();
    // The console is shared and may be open or closed already, so the checks compare with this
    // state instead of expecting one.
    const bool wasVisible = console->GetVisible();
    Quietly([&] { CGame::GetSingleton()->DispatchEvent(KeyEvent(sf::Keyboard::F11)); });
    EXPECT_NE(console->GetVisible(), wasVisible);
    // The capture goes on behind the console. Its key reads -1 because a waiting reader shows no
    // key until one is set, so F11 was not taken as the binding.
    EXPECT_TRUE(Reader("MoveUp")->IsCapturing());
    EXPECT_EQ(Reader("MoveUp")->GetKey(), -1);
    // The second press closes the console again, so that the next key goes to the waiting reader
    // and not to the console.
    Quietly([&] { CGame::GetSingleton()->DispatchEvent(KeyEvent(sf::Keyboard::F11)); });
    EXPECT_EQ(console->GetVisible(), wasVisible);
    // The reader stores the key as its lower-case character code, 'u', the same form the schemes
    // use.
    Quietly([&] { CGame::GetSingleton()->DispatchEvent(KeyEvent(sf::Keyboard::U)); });
    EXPECT_FALSE(Reader("MoveUp")->IsCapturing());
    EXPECT_EQ(Reader("MoveUp")->GetKey(), 'u');
}

TEST_F(CMenuScreensOptionsTest, SavingWritesTheModeAndKeysIntoTheOwnScheme)
{
    QM_NEEDS_DISPLAY();
    // The own scheme is registered under a "$" key and found by its translated name, so the texts
    // for the controls must be there before the schemes are added and looked up.
    CLocalizator::GetSingleton()->Load("data/locale/en/controls.xml");
    AddSchemes();
    const std::wstring own = CLocalizator::GetSingleton()->GetText("CTRL_SET_USER");
    Show(L"main-menu");
    Show(L"options");
    Show(L"binding-options0");
    // The rows must be rebuilt before MoveUpAbs is edited: its reader exists only in the absolute
    // mode, and Reader would give null without it.
    SetBoxes(true, false, false, true, false);
    Quietly([&] { mMenus->UpdateBindingOptions(0); });
    Reader("MoveUpAbs")->SetKey('u');
    Quietly([&] { mMenus->SaveBindingOptions(L"0"); });
    CBindManager* scheme = CBindManager::GetBindManager(own, 0);
    ASSERT_NE(scheme, nullptr);
    // Saving also makes the own scheme the one in use, though "Keys" was picked when the screen
    // opened.
    EXPECT_EQ(CBindManager::GetActualBindManager(0), scheme);
    EXPECT_EQ(scheme->GetKey("MoveUpAbs"), 'u');
    EXPECT_TRUE(scheme->GetIsAbsolute());
    // The picked scheme itself is left as it was.
    EXPECT_EQ(CBindManager::GetBindManager(L"Keys", 0)->GetKey("MoveUpAbs"), -1);
    // The own scheme was added last, so back() is its entry in the options. The mode has to be
    // stored there too, as this entry is separate from the bind manager checked above.
    EXPECT_EQ(CGameOptions::GetSingleton()->GetControlSchemes(0).back().flags, CGameOptions::FLAG_ABSOLUTE | 0x8);
    // The options screen now names the own scheme.
    Quietly([&] { mMenus->RestoreOptions(); });
    EXPECT_EQ(List("controls0")->GetSelectedOption(), own);
    EXPECT_EQ(mMenus->mHistory.top(), L"options");
}

TEST_F(CMenuScreensOptionsTest, SavingKeepsThePickedSchemesKeysOfActionsWithoutARow)
{
    QM_NEEDS_DISPLAY();
    CLocalizator::GetSingleton()->Load("data/locale/en/controls.xml");
    CGameOptions* options = CGameOptions::GetSingleton();
    // Both schemes bind Abi-0, to 321 in the picked one and to 'j' in the own one, so the key
    // found after saving tells which of them it came from.
    options->AddControlScheme(0, "Mouse", "", "", 0);
    options->SetKeyBinding(std::string("Mouse"), "Abi-0", 321, 0, -2.0f, true);  // the left button
    options->SetKeyBinding(std::string("Mouse"), "MoveUpAbs", 'w', 0, -2.0f, true);
    options->AddControlScheme(0, "$CTRL_SET_USER", "", "", 0);
    options->SetKeyBinding(std::string("$CTRL_SET_USER"), "Abi-0", 'j', 0, -2.0f, true);
    options->SetControls(0ul, 0);
    const std::wstring own = CLocalizator::GetSingleton()->GetText("CTRL_SET_USER");
    Show(L"main-menu");
    Show(L"options");
    Show(L"binding-options0");
    SetBoxes(true, true, true, false, false);  // the mouse-cast mode shows no Abi-0 row
    Quietly([&] { mMenus->UpdateBindingOptions(0); });
    ASSERT_EQ(Reader("Abi-0"), nullptr);
    Quietly([&] { mMenus->SaveBindingOptions(L"0"); });
    CBindManager* scheme = CBindManager::GetBindManager(own, 0);
    ASSERT_NE(scheme, nullptr);
    // Abi-0 had no row to be read from, so its key is copied from the picked scheme and replaces
    // the own one's 'j'. Saving just the visible rows would have left 'j' here.
    EXPECT_EQ(scheme->GetKey("Abi-0"), 321);
    EXPECT_EQ(scheme->GetKey("MoveUpAbs"), 'w');
    // The key screen changes the schemes in memory; the file is checked after SaveOptions has
    // written it.
    mMenus->SaveOptions();
    EXPECT_NE(Config().find("name=\"Abi-0\" key=\"321\""), std::string::npos) << Config();
}

TEST_F(CMenuScreensOptionsTest, WithoutAnOwnSchemeSavingWritesNothing)
{
    QM_NEEDS_DISPLAY();
    CLocalizator::GetSingleton()->Load("data/locale/en/controls.xml");
    AddSchemes(false);
    Show(L"main-menu");
    Show(L"options");
    Show(L"binding-options0");
    // An edit that has nowhere to go: it must not end up in "Keys", the scheme it was started
    // from, which keeps its 'w'.
    Reader("MoveUp")->SetKey('u');
    // The capture is kept here, not muted, because the message is part of what is tested; it names
    // the scheme by its translated name.
    const std::string log = StderrOf([&] { mMenus->SaveBindingOptions(L"0"); });
    EXPECT_NE(log.find("ERROR: bind manger not found: Your own"), std::string::npos) << log;
    EXPECT_EQ(CBindManager::GetBindManager(L"Keys", 0)->GetKey("MoveUp"), 'w');
    // The screen closes even though nothing was saved, so the player is not stuck on it.
    EXPECT_EQ(mMenus->mHistory.top(), L"options");
}

TEST_F(CMenuScreensOptionsTest, APolishSchemeNameFindsItsSchemeAgain)
{
    QM_NEEDS_DISPLAY();
    // Cut to its low bytes, "Pad \u0141" reads "Pad A": the other scheme.
    CGameOptions* options = CGameOptions::GetSingleton();
    // "Pad A" takes index 0 and the Polish name index 1. A search that cut the name short would
    // meet the wrong scheme first, and the key would turn up at index 0.
    options->AddControlScheme(0, "Pad A", "", "", 0);
    CBindManager::AddBindManager(L"Pad \u0141", 0);
    options->SetControls(0ul, 0);
    options->SetKeyBinding(std::wstring(L"Pad \u0141"), "MoveUp", 'u', 0, -2.0f, true);
    EXPECT_EQ(CBindManager::GetBindManagerAt(1, 0)->GetKey("MoveUp"), 'u');
    EXPECT_EQ(CBindManager::GetBindManagerAt(0, 0)->GetKey("MoveUp"), -1);

    Show(L"main-menu");
    Show(L"options");
    // The same name now goes through the list's text and back to a scheme; the file keeps the
    // scheme's index, 1, and not its name.
    List("controls0")->SetSelectedOption(L"Pad \u0141");
    Quietly([&] { mMenus->SaveOptions(); });
    EXPECT_EQ(CBindManager::GetActualBindManager(0)->GetName(), L"Pad \u0141");
    EXPECT_NE(Config().find("<controls controls=\"1\" player=\"0\" />"), std::string::npos) << Config();
}

TEST_F(CMenuScreensOptionsTest, TheMenuLoadingWindowSlidesOffToTheRight)
{
    QM_NEEDS_DISPLAY();
    Show(L"loading");
    GUI::CGUIObject* window = Window("loading-screen");
    int visibleSteps = 0;
    // Each call moves the window one step and answers whether it is still on the way. The bound of
    // 1000 ends the test with a wrong count, not a hang, should the window never get off the
    // screen.
    while (mMenus->HideLoadingScreen(true) && visibleSteps < 1000)
        ++visibleSteps;
    EXPECT_EQ(visibleSteps, 72);  // the 73rd step leaves the 800 pixels
    EXPECT_FALSE(window->GetVisible());
    // The offset goes back to 0 once the window is hidden; otherwise the next loading window would
    // open already pushed off the screen.
    EXPECT_FLOAT_EQ(window->mScrollOffset.x, 0.0f);
    // With the window hidden there is nothing left to slide, so a further call answers false at
    // once.
    EXPECT_FALSE(mMenus->HideLoadingScreen(true));

    Show(L"loading");
    // Without the slide a single call hides the window, and it too must leave the offset at 0.
    EXPECT_FALSE(mMenus->HideLoadingScreen(false));
    EXPECT_FALSE(window->GetVisible());
    EXPECT_FLOAT_EQ(window->mScrollOffset.x, 0.0f);
}

TEST_F(CMenuScreensOptionsTest, TheConsolesLoadingPictureIsBuiltOnceWithItsTurningRings)
{
    GUI::CLoadingScreen::Hide();  // before it was built: nothing
    EXPECT_EQ(GUI::CLoadingScreen::GetWindow(), nullptr);
    // Shown twice without hiding it in between: the second call must reuse the picture, so the
    // root ends up with one child of that name.
    GUI::CLoadingScreen::Show();
    GUI::CLoadingScreen::Show();
    int built = 0;
    for (GUI::CGUIObject* child : mRoot->GetChilds())
        built += child->GetName() == "ls-bkg" ? 1 : 0;
    EXPECT_EQ(built, 1);
    GUI::CGUIObject* picture = GUI::CLoadingScreen::GetWindow();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->GetVisible());
    // The signs alternate from ring to ring, so neighbouring rings turn in opposite directions,
    // while the head stands still at speed 0.
    const std::pair<const char*, float> rings[] = {{"p-ring0", -40.0f}, {"p-ring1", 70.0f}, {"p-ring2", -80.0f},
                                                   {"p-head", 0.0f}};
    for (const auto& ring : rings)
        EXPECT_FLOAT_EQ(static_cast<GUI::CImageBox*>(picture->FindObject(ring.first))->mRotationSpeed, ring.second);
    // Half the screen high and as wide, whatever the screen's shape.
    Layout();
    // Half of the 600 pixel height is 300. A width taken from the screen's 800 pixels would give
    // 400 and stretch the rings.
    EXPECT_FLOAT_EQ(picture->FindObject("ls-pgs")->GetGlobalSize().x, 300.0f);
    GUI::CLoadingScreen::Hide();
    // Hiding keeps the picture and only makes it invisible, which is why the pointer taken before
    // Hide may still be used here.
    EXPECT_FALSE(picture->GetVisible());
}

}  // namespace
