// The main, pause, new-game and control-scheme menus and their actions.
#include "GUI/CMenuScreens.h"

#include "CGame.h"
#include "CGameOptions.h"
#include "Commands/CCommands.h"
#include "GUI/CButton.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/MenuLook.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Input/CBindManager.h"
#include "Logic/CLogic.h"
#include "Utils/FileUtils.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdio>

namespace GUI {

// Built once; later calls return at the guard. The string at the end of each AddShowButton call is
// the name of the screen it opens.
void CMenuScreens::InitMainMenu()
{
    if (mMainMenu)
        return;
    CWindow* w = MenuLook::MakeMenuWindow("main-menu", MenuLook::kMainBackground);
    mMainMenu = w;
    MenuLook::AddShowButton(this, w, "new-game-button", "MENU_NEW_GAME", 30, 25, 40, 10, L"new-game-options");
    MenuLook::AddShowButton(this, w, "load-game-button", "MENU_LOAD_GAME", 30, 35, 40, 10, L"load-screen");
    MenuLook::AddShowButton(this, w, "options-button", "MENU_OPTIONS", 30, 45, 40, 10, L"options");
    MenuLook::AddShowButton(this, w, "readme-button", "MENU_README", 30, 55, 40, 10, L"readme-screen");
    MenuLook::AddShowButton(this, w, "bestiary-button", "MENU_BESTIARY", 30, 65, 40, 10, L"bestiary");
    // Bit 0 of mFlags adds the editor button. The place at 75 is kept free without it, so the exit
    // button stays at 85 either way.
    if (mFlags & 1) {
        MenuLook::AddButton(w, "editor-button", "MENU_EDITOR", 30, 75, 40, 10);
        MenuLook::FindButton(w, "editor-button")->mOnClick =
            fastdelegate::MakeDelegate(CLogic::GetSingleton(), &CLogic::StartEditor);
    }
    MenuLook::AddButton(w, "exit-game-button", "MENU_EXIT", 30, 85, 40, 10);
    MenuLook::FindButton(w, "exit-game-button")->mOnClick =
        fastdelegate::MakeDelegate(this, &CMenuScreens::ExitGame);
}

// Seven buttons in steps of 9, from 30 to 84; with the main menu's step of 10 the last would start
// at 90.
void CMenuScreens::InitPauseMenu()
{
    if (mPauseMenu)
        return;
    CWindow* w = MenuLook::MakeMenuWindow("pause-menu", MenuLook::kMainBackground);
    mPauseMenu = w;
    MenuLook::AddButton(w, "continue-game-button", "MENU_CONTINUE", 30, 30, 40, 10);
    // Continuing is no command of its own: it goes back to the screen the menu was opened from.
    MenuLook::FindButton(w, "continue-game-button")->mOnClick =
        fastdelegate::MakeDelegate(static_cast<CScreens*>(this), &CScreens::ShowPrevious);
    MenuLook::AddShowButton(this, w, "new-game-button", "MENU_NEW_GAME", 30, 39, 40, 10, L"new-game-options");
    MenuLook::AddShowButton(this, w, "load-game-button", "MENU_LOAD_GAME", 30, 48, 40, 10, L"load-screen");
    MenuLook::AddShowButton(this, w, "save-game-button", "MENU_SAVE_GAME", 30, 57, 40, 10, L"save-screen");
    MenuLook::AddShowButton(this, w, "options-button", "MENU_OPTIONS", 30, 66, 40, 10, L"options");
    MenuLook::AddShowButton(this, w, "readme-button", "MENU_README", 30, 75, 40, 10, L"readme-screen");
    MenuLook::AddButton(w, "exit-game-button", "MENU_EXIT", 30, 84, 40, 10);
    CButton* exit = MenuLook::FindButton(w, "exit-game-button");
    // Unlike the main menu's exit, which ends the program through ExitGame, this one hands a text
    // command to the parser. The cast settles which signature of ParseCommand is bound: the one
    // that takes the click string.
    exit->mOnClickString = fastdelegate::MakeDelegate(
        CCommands::GetSingleton(), static_cast<void (CCommands::*)(const std::wstring&)>(&CCommands::ParseCommand));
    exit->mClickString = L"exit-to-main-menu";
}

// The click strings are the scripts that StartNewGame gets in the end. One player goes through
// TryStartGame, which may ask for a control scheme first; two players start at once and are not
// asked.
void CMenuScreens::InitNewGameOptions()
{
    if (mNewGameOptions)
        return;
    CWindow* w = MenuLook::MakeMenuWindow("ng-options", MenuLook::kOptionsBackground);
    mNewGameOptions = w;
    MenuLook::AddButton(w, "single-player-button", "MENU_1_PLAYER", 25, 43, 50, 10);
    CButton* single = MenuLook::FindButton(w, "single-player-button");
    single->mOnClickString = fastdelegate::MakeDelegate(this, &CMenuScreens::TryStartGame);
    single->mClickString = L"new-game";
    MenuLook::AddButton(w, "hot-seat-button", "MENU_2_PLAYERS", 25, 56, 50, 10);
    CButton* hotSeat = MenuLook::FindButton(w, "hot-seat-button");
    hotSeat->mOnClickString = fastdelegate::MakeDelegate(CLogic::GetSingleton(), &CLogic::StartNewGame);
    hotSeat->mClickString = L"new-game-hs";
    MenuLook::AddReturnButton(this, w, "return-button", 25, 69, 50, 10);
}

// Offers player 0's schemes that are marked for the first game, two to a line, each with a hint
// that describes it. A click passes the scheme's name to ChooseControls, which starts the game.
// The list is read only here, when the menu is built, so schemes added later do not appear.
void CMenuScreens::InitChooseControlsMenu()
{
    if (mChooseControlsMenu)
        return;
    CLocalizator* locale = CLocalizator::GetSingleton();
    const std::string& menuFont = locale->GetFont(LFT_MENU);
    const std::string& dialogFont = locale->GetFont(LFT_DIALOG);
    CWindow* w = MenuLook::MakeMenuWindow("choose-controls-menu", MenuLook::kOptionsBackground);
    mChooseControlsMenu = w;
    CTextArea* header = w->CreateTextArea("header");
    header->SetFont(menuFont, 30, GU_PIXELS);
    header->SetText(locale->Get("CHOOSE_CONTROLS_SCHEME").mText);
    header->SetPosition(0, 10, 100, 10);
    header->SetCenter(true);

    using System::Input::CBindManager;
    // Counts the buttons made, while i runs over all schemes. The place follows c, so a skipped
    // scheme leaves no hole; the widget's name follows i.
    unsigned c = 0;
    for (unsigned long i = 0; i < CBindManager::GetBindManagersCount(0); ++i) {
        CBindManager* scheme = CBindManager::GetBindManagerAt(i, 0);
        if (!scheme || !scheme->GetShowOnFirstGame())
            continue;
        const std::string name = "controls" + std::to_string(i);
        CButton* button = w->CreateButton(name);
        button->SetFont(menuFont, 20, GU_PIXELS);
        button->SetText(scheme->GetName());
        button->SetImage(MenuLook::kButtonUp, MenuLook::kButtonHover, MenuLook::kButtonDown);
        // For c = 3 this gives 10 + 40 = 50 across and 30 + 15 = 45 down: the right column of the
        // second line.
        button->SetPosition(10.0f + 40.0f * static_cast<float>(c % 2), 30.0f + 15.0f * static_cast<float>(c / 2), 40,
                            10);
        button->SetCenter(true);
        button->mOnClickString = fastdelegate::MakeDelegate(this, &CMenuScreens::ChooseControls);
        button->mClickString = scheme->GetName();

        // The hint belongs to the root and not to this window, so hiding the window does not by
        // itself say anything about the hint; it starts hidden and is tied to its button by
        // SetHint below.
        CTextArea* hint = CRoot::GetSingleton()->CreateTextArea(name + "_tooltip", true, MenuLook::kHintLayer);
        hint->SetPosition(0, 0, 400, 0, GU_PIXELS);
        hint->SetBackgroundImage("data/GUI/transparent-black.png");
        hint->SetVisible(false);
        hint->SetAutoHeight();
        hint->SetFont(dialogFont, 14, GU_PIXELS);
        hint->SetText(scheme->GetControlsMenuDescription() + L"\n" + scheme->GetControlsDescription());
        hint->SetPadding(20, 20, 20, 20, GU_PIXELS);
        // Beside its column: the left column's hints to the right, the right column's to the left.
        hint->mScrollOffset = sf::Vector2f(c % 2 == 0 ? 400.0f : -400.0f, 20.0f);
        button->SetHint(hint);
        ++c;
    }

    CTextArea* more = w->CreateTextArea("more-schemes-txt");
    more->SetFont(dialogFont, 14, GU_PIXELS);
    more->SetText(locale->Get("MORE_CONTROL_SCHEMES").mText);
    more->SetPosition(15, 63, 52, 11);  // wraps short of the Options button at 69 %
    CButton* options = w->CreateButton("options");
    options->SetFont(dialogFont, 12, GU_PIXELS);
    options->SetText(locale->Get("MENU_OPTIONS").mText);
    options->SetImage(MenuLook::kButtonUp, MenuLook::kButtonHover, MenuLook::kButtonDown);
    options->SetPosition(69, 63, 13, 6);
    options->SetCenter(true);
    options->mOnClickString = fastdelegate::MakeDelegate(static_cast<CScreens*>(this), &CScreens::Show);
    // A screen name of its own, where the main and pause menus open plain "options".
    options->mClickString = L"options-from-choose-controls";
    CButton* back = w->CreateButton("return");
    back->SetFont(menuFont, 20, GU_PIXELS);
    back->SetText(locale->Get("MENU_RETURN").mText);
    back->SetImage(MenuLook::kButtonUp, MenuLook::kButtonHover, MenuLook::kButtonDown);
    back->SetPosition(30, 80, 40, 10);
    back->SetCenter(true);
    back->mOnClick = fastdelegate::MakeDelegate(static_cast<CScreens*>(this), &CScreens::ShowPrevious);
}

// The marker file's presence, not its absence, brings up the choice of controls; without it the
// game starts straight away.
void CMenuScreens::TryStartGame(const std::wstring& script)
{
    if (FileUtils::FileExists(CGameOptions::GetSingleton()->GetFirstGameMarkerPath())) {
        // Kept for ChooseControls, whose click string is already taken by the scheme's name and
        // cannot carry the script too.
        mNewGameScript = script;
        Show(L"choose-controls-menu");
        return;
    }
    CLogic::GetSingleton()->StartNewGame(script);
}

// True only when the named scheme needs a joystick and none is connected. A name that matches no
// scheme, or one that needs no joystick, runs through the loop and gives false, so true means "do
// not use it" but false does not prove that the scheme exists.
bool CMenuScreens::RefuseJoystickScheme(const std::wstring& schemeName, int player, bool tell)
{
    using System::Input::CBindManager;
    for (unsigned long i = 0; i < CBindManager::GetBindManagersCount(player); ++i) {
        const CBindManager* scheme = CBindManager::GetBindManagerAt(i, player);
        if (!scheme || scheme->GetName() != schemeName || !scheme->NeedsJoystick())
            continue;
        if (CBindManager::JoystickConnected())
            return false;
        // ChooseControls passes false here, because it looks for a substitute and gives the notice
        // later itself.
        if (tell)
            TellNoJoystick();
        return true;
    }
    return false;
}

// Writes the notice to the error output in any case, then to one of two message lists, depending
// on whether a menu is showing.
void CMenuScreens::TellNoJoystick()
{
    const std::wstring text = CLocalizator::GetSingleton()->GetText("NO_JOYSTICK");
    fprintf(stderr, "%ls\n", text.c_str());
    // The options screen refuses it: the notices of the game lie behind the menus.
    if (CLogic::GetSingleton()->GetMenuScreens()->IsShowing())
        CMessageSystem::GetSingleton()->AddMenuMessage(text.c_str());
    else
        CMessageSystem::GetSingleton()->AddMessage(text.c_str());
}

void CMenuScreens::ChooseControls(const std::wstring& schemeName)
{
    using System::Input::CBindManager;
    // By the whole name: a narrowed one can match another scheme.
    CGameOptions* options = CGameOptions::GetSingleton();
    // A copy, since the search below replaces it while the click string stays as it was.
    std::wstring chosen = schemeName;
    // Without a joystick the game starts with the keyboard, the first scheme that needs none.
    const bool refused = RefuseJoystickScheme(chosen, 0, false);
    // Tries the schemes in order until one is accepted. If the chosen scheme is refused and scheme
    // 0 needs no joystick, the first pass sets scheme 0 and the next test ends the loop. A null
    // entry leaves the choice as it is and moves on; if every scheme is refused, the last one
    // tried stays.
    for (unsigned long i = 0; RefuseJoystickScheme(chosen, 0, false) && i < CBindManager::GetBindManagersCount(0); ++i)
        if (const CBindManager* scheme = CBindManager::GetBindManagerAt(i, 0))
            chosen = scheme->GetName();
    // Set and saved before the start, so the new game begins with the chosen controls and the
    // choice is on record for the next run.
    options->SetControls(chosen, 0);
    options->SaveOptions();
    // The script TryStartGame put aside before it showed this menu.
    CLogic::GetSingleton()->StartNewGame(mNewGameScript);
    // Said once the game runs: a new game ends the messages before it.
    if (refused)
        TellNoJoystick();
}

void CMenuScreens::ExitGame()
{
    CLogic* logic = CLogic::GetSingleton();
    // Only in the pause menu is there a game behind the screen to keep; from the main menu the
    // program ends without saving. The save has to come before EndGame.
    if (logic->GetState() == L"pause-menu")
        logic->SaveGame(FileUtils::GetUserDir() + "/game.save", true, true);
    CGame::GetSingleton()->EndGame();
}

}  // namespace GUI
