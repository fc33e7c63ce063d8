// The out-of-game menus: one window per screen name, the history that Escape
// and the return buttons walk back, the flags that rebuild the menus, and the
// first one-player game that asks for a control scheme.
#include "../Support/Display.h"
#include "GUI/CMenuScreens.h"

#include "../Support/StderrCapture.h"
#include "CGame.h"
#include "CGameOptions.h"
#include "GUI/CButton.h"
#include "GUI/CTextArea.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Input/CBindManager.h"
#include "Logic/CLogic.h"
#include "Utils/FileUtils.h"
#include "WidgetTestSupport.h"
#include "../Support/ScratchDir.h"

#include <fstream>
#include <functional>
#include <vector>

namespace {

using GUI::CMenuScreens;

// Widget names of the menu windows.
const char* const kWindows[] = {"main-menu",        "pause-menu",       "ng-options",    "choose-controls-menu",
                                "options",          "binding-options0", "binding-options1", "readme-screen",
                                "save-screen",      "loading-screen",   "achievements-screen", "bestiary-screen"};

// The fixture drives the menus through Show and ShowPrevious and reads the outcome from three
// sides: the windows under mRoot, the menus' own history, and the pause of CGame. The objects
// behind these are singletons and a static flag, which outlive a single test, so SetUp and
// TearDown must put back what the tests change.
class CMenuScreensTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the menu state is changed only
        // while the base is in place.
        WidgetTest::SetUp();
        Quietly([&] { mLogic = CLogic::GetSingleton(); });
        mMenus = mLogic->GetMenuScreens();
        // The flag is static and would carry over from one test to the next, hence the reset here
        // and again in TearDown.
        CMenuScreens::enteredOptionsFromChooseControlsScheme = false;
        // The user directory moves to a scratch directory, because the first-game tests create a
        // marker there and one of them reads back a saved config.xml. The old path is kept so that
        // TearDown can restore it.
        mSavedUserDir = CGameOptions::GetSingleton()->mUserDir;
        CGameOptions::GetSingleton()->mUserDir = mUser.Path().string();
    }

    void TearDown() override
    {
        CMenuScreens::enteredOptionsFromChooseControlsScheme = false;
        // Showing a menu pauses the game, and the game object is shared, so a test that ends on a
        // menu would leave the pause to the next one.
        CGame::GetSingleton()->SetPaused(false);
        CGameOptions::GetSingleton()->mUserDir = mSavedUserDir;
        WidgetTest::TearDown();
    }

    void Show(const std::wstring& name)
    {
        Quietly([&] { mMenus->Show(name); });
    }
    void ShowPrevious()
    {
        Quietly([&] { mMenus->ShowPrevious(); });
    }

    // The widget names of the menu windows now visible.
    std::vector<std::string> Visible() const
    {
        std::vector<std::string> shown;
        // The result follows the order of kWindows, not the order of the root's children. Two
        // visible windows of the same name give that name twice, so a comparison with a
        // one-element list also fails on a duplicate.
        for (const char* name : kWindows)
            for (GUI::CGUIObject* window : mRoot->GetChilds())
                if (window->GetName() == name && window->GetVisible())
                    shown.push_back(name);
        return shown;
    }

    std::vector<std::wstring> History() const
    {
        std::vector<std::wstring> names;
        // A stack can only be read from its top, so a copy is emptied and the menus' own history
        // stays whole. Inserting at the front turns the order round: after main-menu and then
        // options were pushed, the result is main-menu, options, with the current screen last.
        for (auto copy = mMenus->mHistory; !copy.empty(); copy.pop())
            names.insert(names.begin(), copy.top());
        return names;
    }
    void SetHistory(const std::vector<std::wstring>& names)
    {
        // This writes the history directly and does not go through Show, so windows, pause and
        // logic state stay as they were. The last name given ends on top and counts as the current
        // screen.
        while (!mMenus->mHistory.empty())
            mMenus->mHistory.pop();
        for (const std::wstring& name : names)
            mMenus->mHistory.push(name);
    }

    GUI::CButton* Button(const char* window, const char* name) const
    {
        // The search starts at the window because different windows use the same button names,
        // such as options-button in both the main and the pause menu. The result is null when the
        // window or the button is missing. The cast is unchecked, so the name must belong to a
        // button.
        GUI::CGUIObject* parent = mRoot->FindObject(window);
        return parent ? static_cast<GUI::CButton*>(parent->FindObject(name)) : nullptr;
    }

    static bool Paused() { return CGame::GetSingleton()->IsPaused(); }

    // A new-game script that leaves a mark: the score it adds.
    std::wstring MarkingScript() const
    {
        // The score tells how often the script ran: 0 is not yet, 7 is once, 14 is twice.
        const std::string path = mUser.Write("mark.console", "add-score 7\n");
        return std::wstring(path.begin(), path.end());
    }
    // The file is empty; its presence alone makes the next one-player game ask for a control
    // scheme.
    void MakeMarker() const { mUser.Write("first_game", ""); }

    // The directory is a member, so it still exists when TearDown points the options back to the
    // saved path.
    ScratchDir mUser;
    std::string mSavedUserDir;
    CLogic* mLogic = nullptr;
    // The menus are obtained from mLogic, and the fixture does not delete either of them.
    CMenuScreens* mMenus = nullptr;
};

}  // namespace

// Different names may share a window: load-screen opens save-screen, and
// options-from-choose-controls opens options. An unknown name opens none, yet it still enters the
// history and pauses the game.
TEST_F(CMenuScreensTest, EachNameShowsItsOneWindowAndEntersTheHistory)
{
    QM_NEEDS_DISPLAY();
    const struct
    {
        const wchar_t* screen;
        const char* window;  // null: none
    } cases[] = {
        {L"main-menu", "main-menu"},
        {L"pause-menu", "pause-menu"},
        {L"new-game-options", "ng-options"},
        {L"choose-controls-menu", "choose-controls-menu"},
        {L"options", "options"},
        {L"options-from-choose-controls", "options"},
        {L"binding-options0", "binding-options0"},
        {L"binding-options1", "binding-options1"},
        {L"readme-screen", "readme-screen"},
        {L"save-screen", "save-screen"},
        {L"load-screen", "save-screen"},
        {L"achievements", "achievements-screen"},
        {L"bestiary", "bestiary-screen"},
        {L"no-such-screen", nullptr},
    };
    for (const auto& c : cases) {
        // History and pause are reset so that what is found afterwards comes from this one Show.
        // The window of the previous case is left up on purpose for the check: the exact match of
        // the visible windows then also proves that Show hides the old one.
        SetHistory({});
        CGame::GetSingleton()->SetPaused(false);
        Show(c.screen);
        const std::vector<std::string> expected = c.window ? std::vector<std::string>{c.window}
                                                           : std::vector<std::string>{};
        EXPECT_EQ(Visible(), expected) << c.screen;
        EXPECT_EQ(History(), std::vector<std::wstring>{c.screen});
        EXPECT_TRUE(Paused()) << c.screen;
    }
}

// The loading screen is tried from both sides. From a fresh start it must not set the pause or
// enter the history; over the main menu it must not lift the pause or drop the entry already
// there.
TEST_F(CMenuScreensTest, LoadingLeavesTheHistoryAndThePause)
{
    QM_NEEDS_DISPLAY();
    Show(L"loading");
    EXPECT_EQ(Visible(), std::vector<std::string>{"loading-screen"});
    EXPECT_TRUE(History().empty());
    EXPECT_FALSE(Paused());

    Show(L"main-menu");
    Show(L"loading");
    EXPECT_EQ(Visible(), std::vector<std::string>{"loading-screen"});
    EXPECT_EQ(History(), std::vector<std::wstring>{L"main-menu"});
    EXPECT_TRUE(Paused());
}

TEST_F(CMenuScreensTest, TheEmptyNameHidesEverythingAndResumesPlay)
{
    QM_NEEDS_DISPLAY();
    Show(L"pause-menu");
    // The history is emptied by hand, so the check below proves that the empty name is not pushed.
    // It does not say whether Show would clear older entries.
    SetHistory({});
    Show(L"");
    EXPECT_TRUE(Visible().empty());
    EXPECT_TRUE(History().empty());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(mLogic->GetState(), L"playing");
}

// The top of the history is the current screen, so a step back drops it and shows the one beneath.
// With main-menu, options, options one entry goes and options is shown again. When nothing lies
// beneath, the logic state decides: main-menu brings up the main menu, while pause-menu and
// playing end in play.
TEST_F(CMenuScreensTest, ShowPreviousWalksBackAndEndsByTheState)
{
    QM_NEEDS_DISPLAY();
    const struct
    {
        const wchar_t* state;
        // Both lists run from the oldest screen to the current one, as SetHistory and History have
        // them.
        std::vector<std::wstring> before, after;
        std::vector<std::string> visible;
        bool paused;
        const wchar_t* stateAfter;
    } cases[] = {
        // The same screen twice is shown again once before going further back.
        {L"main-menu", {L"main-menu", L"options", L"options"}, {L"main-menu", L"options"}, {"options"}, true,
         L"main-menu"},
        {L"pause-menu", {L"pause-menu", L"readme-screen"}, {L"pause-menu"}, {"pause-menu"}, true, L"pause-menu"},
        // Escape on the main menu stays on it.
        {L"main-menu", {L"main-menu"}, {L"main-menu"}, {"main-menu"}, true, L"main-menu"},
        {L"main-menu", {}, {L"main-menu"}, {"main-menu"}, true, L"main-menu"},
        // Continue from the pause menu: play resumes.
        {L"pause-menu", {L"pause-menu"}, {}, {}, false, L"playing"},
        {L"playing", {}, {}, {}, false, L"playing"},
    };
    for (const auto& c : cases) {
        // The order matters. Show gives each case the same visible window and a paused game, but
        // it also pushes main-menu, so the history of the case has to be written after it. The
        // state is likewise set after Show and so is what ShowPrevious finds.
        Show(L"main-menu");
        mLogic->SetState(c.state);
        SetHistory(c.before);
        ShowPrevious();
        EXPECT_EQ(History(), c.after) << c.state << " " << c.before.size();
        EXPECT_EQ(Visible(), c.visible) << c.state << " " << c.before.size();
        EXPECT_EQ(Paused(), c.paused) << c.state << " " << c.before.size();
        EXPECT_EQ(mLogic->GetState(), c.stateAfter) << c.state << " " << c.before.size();
    }
}

TEST_F(CMenuScreensTest, HideAllKeepsTheHistoryForALaterShowPrevious)
{
    QM_NEEDS_DISPLAY();
    // Show does not need this state; it is set so that the test can see HideAll leave it alone.
    mLogic->SetState(L"pause-menu");
    Show(L"pause-menu");
    Show(L"options");
    Quietly([&] { mMenus->HideAll(); });
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(History(), (std::vector<std::wstring>{L"pause-menu", L"options"}));
    EXPECT_TRUE(Paused());
    EXPECT_EQ(mLogic->GetState(), L"pause-menu");

    // Although nothing is visible, the top entry still counts as the current screen. The step back
    // therefore drops options and shows pause-menu, not options again.
    ShowPrevious();
    EXPECT_EQ(Visible(), std::vector<std::string>{"pause-menu"});
    EXPECT_EQ(History(), std::vector<std::wstring>{L"pause-menu"});
}

// Both option names open the same window, so only the name kept in the history can tell them
// apart. Coming back from the bindings shows the screen by that name and thereby sets the flag
// again.
TEST_F(CMenuScreensTest, OptionsFromTheSchemeChoiceAreMarkedAlsoWhenComingBack)
{
    QM_NEEDS_DISPLAY();
    Show(L"options-from-choose-controls");
    EXPECT_TRUE(CMenuScreens::enteredOptionsFromChooseControlsScheme);
    // Cleared by hand, so that the final check can only pass if ShowPrevious sets the flag itself.
    CMenuScreens::enteredOptionsFromChooseControlsScheme = false;
    Show(L"binding-options0");
    ShowPrevious();
    EXPECT_EQ(Visible(), std::vector<std::string>{"options"});
    EXPECT_TRUE(CMenuScreens::enteredOptionsFromChooseControlsScheme);
}

TEST_F(CMenuScreensTest, TheEditorFlagRebuildsTheMainMenuInPlace)
{
    QM_NEEDS_DISPLAY();
    Show(L"main-menu");
    // The address is kept to compare after the rebuilds: the same pointer means that this window
    // was left alone.
    GUI::CGUIObject* schemes = mRoot->FindObject("choose-controls-menu");
    EXPECT_EQ(Button("main-menu", "editor-button"), nullptr);
    const struct
    {
        // This is the second argument of SetFlag: false sets the flag and true clears it. Setting
        // it twice in a row checks that a repeated rebuild leaves one main menu and one editor
        // button.
        bool clear;
        bool editor;
    } cases[] = {{false, true}, {false, true}, {true, false}};
    for (const auto& c : cases) {
        Quietly([&] { mMenus->SetFlag(1, c.clear); });
        EXPECT_EQ(mMenus->GetFlag(1), c.editor);
        EXPECT_EQ(History(), std::vector<std::wstring>{L"main-menu"});
        EXPECT_EQ(Visible(), std::vector<std::string>{"main-menu"});
        size_t mainMenus = 0;
        // The children are counted because FindObject returns a single object and would not reveal
        // an old main menu left beside the new one.
        for (GUI::CGUIObject* child : mRoot->GetChilds())
            mainMenus += child->GetName() == "main-menu" ? 1 : 0;
        EXPECT_EQ(mainMenus, 1u);
        GUI::CButton* editor = Button("main-menu", "editor-button");
        EXPECT_EQ(editor != nullptr, c.editor);
        if (editor) {
            // The editor button sits at 0.75, above the exit button, which is expected at 0.85
            // with and without it. The flag must not shift the rest of the menu.
            EXPECT_FLOAT_EQ(editor->GetPosition(GUI::GU_PERCENT).y, 0.75f);
        }
        ASSERT_NE(Button("main-menu", "exit-game-button"), nullptr);
        EXPECT_FLOAT_EQ(Button("main-menu", "exit-game-button")->GetPosition(GUI::GU_PERCENT).y, 0.85f);
        EXPECT_EQ(mRoot->FindObject("choose-controls-menu"), schemes);  // not rebuilt
    }
}

TEST_F(CMenuScreensTest, MenuButtonsGoToTheirScreens)
{
    QM_NEEDS_DISPLAY();
    Show(L"main-menu");
    const struct
    {
        const char* window;
        const char* button;
        const wchar_t* screen;
    } cases[] = {
        {"main-menu", "new-game-button", L"new-game-options"},  {"main-menu", "load-game-button", L"load-screen"},
        {"main-menu", "options-button", L"options"},            {"main-menu", "readme-button", L"readme-screen"},
        {"main-menu", "bestiary-button", L"bestiary"},          {"pause-menu", "new-game-button", L"new-game-options"},
        {"pause-menu", "load-game-button", L"load-screen"},     {"pause-menu", "save-game-button", L"save-screen"},
        {"pause-menu", "options-button", L"options"},           {"pause-menu", "readme-button", L"readme-screen"},
        {"choose-controls-menu", "options", L"options-from-choose-controls"},
    };
    for (const auto& c : cases) {
        // One known entry beforehand makes the expected history exact: main-menu and then one new
        // name, so a button that pushes twice or not at all fails.
        SetHistory({L"main-menu"});
        GUI::CButton* button = Button(c.window, c.button);
        ASSERT_NE(button, nullptr) << c.window << " " << c.button;
        // The handler is called directly below, so an unconnected button has to stop the test
        // here.
        ASSERT_FALSE(button->mOnClickString.empty());
        // Calling the handler with the button's own string needs no mouse and no visible window,
        // which is why buttons of the pause menu can be tried without opening it. The history is
        // compared and not the window, since load-screen and save-screen would look alike there.
        Quietly([&] { button->mOnClickString(button->mClickString); });
        EXPECT_EQ(History(), (std::vector<std::wstring>{L"main-menu", c.screen})) << c.window << " " << c.button;
    }
}

TEST_F(CMenuScreensTest, SchemeButtonsInTwoColumnsWithTheirHintsBeside)
{
    QM_NEEDS_DISPLAY();
    CGameOptions* options = CGameOptions::GetSingleton();
    options->AddControlScheme(0, "First", "first keys", "first menu", CGameOptions::FLAG_SHOW_ON_FIRST_GAME);
    // Without the flag this scheme gets no button, but it keeps index 1. Button names follow the
    // scheme index, so they go from controls0 to controls2, while places are given out only to
    // shown schemes.
    options->AddControlScheme(0, "Hidden", "", "", 0);
    options->AddControlScheme(0, "Third", "third keys", "third menu", CGameOptions::FLAG_SHOW_ON_FIRST_GAME);
    options->AddControlScheme(0, "Fourth", "fourth keys", "fourth menu", CGameOptions::FLAG_SHOW_ON_FIRST_GAME);
    Show(L"choose-controls-menu");

    EXPECT_EQ(Button("choose-controls-menu", "controls1"), nullptr);
    EXPECT_EQ(mRoot->FindObject("controls1_tooltip"), nullptr);
    const struct
    {
        const char* name;
        unsigned long index;
        // Places fill row by row, two to a row. Third is the second shown scheme and takes the
        // right column at 0.50; Fourth is the third, so it opens the next row at 0.10 and 0.30 +
        // 0.15 = 0.45. The sign of the offset follows the column: 400 from the left one, -400 from
        // the right one.
        float x, y, offset;
        const wchar_t* caption;
        const wchar_t* menuText;
    } cases[] = {
        {"controls0", 0, 0.10f, 0.30f, 400.0f, L"First", L"first menu\n"},
        {"controls2", 2, 0.50f, 0.30f, -400.0f, L"Third", L"third menu\n"},
        {"controls3", 3, 0.10f, 0.45f, 400.0f, L"Fourth", L"fourth menu\n"},
    };
    for (const auto& c : cases) {
        GUI::CButton* button = Button("choose-controls-menu", c.name);
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_NEAR(button->GetPosition(GUI::GU_PERCENT).x, c.x, 1e-5f) << c.name;
        EXPECT_NEAR(button->GetPosition(GUI::GU_PERCENT).y, c.y, 1e-5f) << c.name;
        // The click string is what the handler receives, so it has to name the scheme exactly as
        // the caption does.
        EXPECT_EQ(button->mClickString, c.caption);
        GUI::CTextArea* hint = static_cast<GUI::CTextArea*>(button->GetHint());
        ASSERT_NE(hint, nullptr) << c.name;
        EXPECT_EQ(hint->GetName(), std::string(c.name) + "_tooltip");
        // The hint hangs on the root and not on the menu window, so it must be looked up from
        // mRoot.
        EXPECT_EQ(hint->GetParent(), mRoot);
        EXPECT_EQ(hint->GetLayer(), 10u);
        EXPECT_FALSE(hint->GetVisible());
        EXPECT_EQ(hint->mScrollOffset, sf::Vector2f(c.offset, 20.0f)) << c.name;
        // The menu text, then the scheme's listing of its keys.
        EXPECT_EQ(hint->GetText(),
                  c.menuText + System::Input::CBindManager::GetBindManagerAt(c.index, 0)->GetControlsDescription());
    }
    // The padding is laid out in pixels on each side.
    Layout();
    const auto& padding = mRoot->FindObject("controls0_tooltip")->GetGlobalPadding();
    EXPECT_FLOAT_EQ(padding.left, 20.0f);
    EXPECT_FLOAT_EQ(padding.top, 20.0f);
    EXPECT_FLOAT_EQ(padding.right, 20.0f);
    EXPECT_FLOAT_EQ(padding.bottom, 20.0f);
}

// The line about more schemes wraps short of the Options button beside it.
TEST_F(CMenuScreensTest, TheMoreSchemesLineEndsBeforeItsOptionsButton)
{
    QM_NEEDS_DISPLAY();
    Show(L"choose-controls-menu");
    // Global positions and sizes are results of the layout, so it has to run before they are
    // compared.
    Layout();
    const GUI::CGUIObject* more = mRoot->FindObject("choose-controls-menu")->FindObject("more-schemes-txt");
    const GUI::CGUIObject* options = Button("choose-controls-menu", "options");
    ASSERT_NE(more, nullptr);
    ASSERT_NE(options, nullptr);
    // Left edge plus width is the right edge of the text; it must end strictly before the button
    // begins.
    EXPECT_LT(more->GetGlobalPosition().x + more->GetGlobalSize().x, options->GetGlobalPosition().x);
}

TEST_F(CMenuScreensTest, WithoutTheMarkerAOnePlayerGameStartsAtOnce)
{
    QM_NEEDS_DISPLAY();
    Show(L"main-menu");
    Show(L"new-game-options");
    // No marker was made, so the script runs within this call, and the two screens opened before
    // it must be gone from the history afterwards.
    Quietly([&] { mMenus->TryStartGame(MarkingScript()); });
    EXPECT_EQ(mLogic->GetScore(), 7u);
    EXPECT_EQ(mLogic->GetState(), L"playing");
    EXPECT_TRUE(History().empty());
    EXPECT_TRUE(Visible().empty());
}

// The start has two halves. TryStartGame finds the marker, keeps the script and shows the schemes;
// the handler of a scheme button then activates the scheme, removes the marker, saves the choice
// and runs the kept script.
TEST_F(CMenuScreensTest, TheFirstGameAsksForASchemeThenSavesItAndStarts)
{
    QM_NEEDS_DISPLAY();
    CGameOptions* options = CGameOptions::GetSingleton();
    options->AddControlScheme(0, "Pad A", "", "", CGameOptions::FLAG_SHOW_ON_FIRST_GAME);
    options->AddControlScheme(0, "Pad L", "", "", CGameOptions::FLAG_SHOW_ON_FIRST_GAME);
    // As a Polish locale names it: narrowed to its low bytes it reads "Pad A" too.
    System::Input::CBindManager::GetBindManagerAt(1, 0)->SetName(L"Pad \u0141");
    // Starting from scheme 0 makes the later switch to scheme 1 visible, both in the active
    // manager and in the saved file.
    options->SetControls(0ul, 0);
    MakeMarker();
    Show(L"main-menu");
    Show(L"new-game-options");
    const std::wstring script = MarkingScript();
    mMenus->TryStartGame(script);
    EXPECT_EQ(mMenus->GetNewGameScript(), script);
    EXPECT_EQ(History().back(), L"choose-controls-menu");
    EXPECT_EQ(Visible(), std::vector<std::string>{"choose-controls-menu"});
    EXPECT_EQ(mLogic->GetScore(), 0u);  // not started yet

    GUI::CButton* polish = Button("choose-controls-menu", "controls1");
    ASSERT_NE(polish, nullptr);
    EXPECT_EQ(polish->mClickString, L"Pad \u0141");
    // U+0141 has the low byte 0x41, which is the letter A, so a search by narrowed names would
    // stop at scheme 0. The wide name has to be compared for scheme 1 to be picked.
    polish->mOnClickString(polish->mClickString);
    EXPECT_EQ(System::Input::CBindManager::GetActualBindManager(0)->GetName(), L"Pad \u0141");
    EXPECT_FALSE(FileUtils::FileExists(mUser / "first_game"));
    std::ifstream saved(mUser / "config.xml");
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    // The file stores the index of the scheme and not its name, so the scheme renamed above is
    // saved as 1.
    EXPECT_NE(text.find("<controls controls=\"1\" player=\"0\" />"), std::string::npos) << text;
    EXPECT_EQ(mLogic->GetScore(), 7u);
    EXPECT_EQ(mLogic->GetState(), L"playing");
    EXPECT_TRUE(History().empty());

    // The marker is gone: the next one-player game starts at once.
    Show(L"pause-menu");
    mMenus->TryStartGame(script);
    EXPECT_EQ(mLogic->GetScore(), 14u);  // the script ran again at once
    EXPECT_TRUE(History().empty());
}

// Joystick chosen on a first game with no joystick: the game starts with the
// first scheme that needs none, says so on the screen once the game runs, and
// keeps that scheme.
TEST_F(CMenuScreensTest, AJoystickSchemeWithoutAJoystickStartsOnTheKeyboardAndSaysSo)
{
    QM_NEEDS_DISPLAY();
    // The test only means something without a joystick, so a machine that has one stops here and
    // does not fail later for an unclear reason.
    ASSERT_FALSE(System::Input::CBindManager::JoystickConnected());
    CGameOptions* options = CGameOptions::GetSingleton();
    options->AddControlScheme(0, "Keys", "", "", CGameOptions::FLAG_SHOW_ON_FIRST_GAME);
    options->AddControlScheme(0, "Pad", "", "", CGameOptions::FLAG_SHOW_ON_FIRST_GAME);
    System::Input::CBindManager* keys = System::Input::CBindManager::GetBindManagerAt(0, 0);
    System::Input::CBindManager* pad = System::Input::CBindManager::GetBindManagerAt(1, 0);
    keys->Add("Abi-0", 'j', 0.0f, false);
    // This binding is what makes the second scheme depend on a joystick; the first one puts the
    // same action on a key and can therefore step in.
    pad->Add("Abi-0", System::Input::CBindManager::JOYSTICK_FIRST_SLOT + 1, 0.0f, false);
    options->SetControls(0ul, 0);
    MakeMarker();
    Show(L"main-menu");
    Show(L"new-game-options");
    mMenus->TryStartGame(MarkingScript());
    GUI::CButton* button = Button("choose-controls-menu", "controls1");
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->mClickString, L"Pad");
    const std::wstring said = CLocalizator::GetSingleton()->GetText("NO_JOYSTICK");
    Quietly([&] { button->mOnClickString(button->mClickString); });
    EXPECT_EQ(mLogic->GetState(), L"playing");
    // Comparing the managers themselves shows which scheme is active, whatever name it bears.
    EXPECT_EQ(System::Input::CBindManager::GetActualBindManager(0), keys);
    EXPECT_EQ(options->mControlsWideName[0], L"Keys");
    bool shown = false;
    const CMessageSystem* messages = CMessageSystem::GetSingleton();
    // The message may already be on the screen or still be waiting its turn, so both lists are
    // searched.
    for (const CMessageSystem::MessageList* list : {&messages->GetShown(), &messages->GetQueue()})
        for (const CMessageSystem::MS_Message* message : *list)
            shown = shown || message->mTextArea->GetText() == said;
    EXPECT_TRUE(shown);
}
