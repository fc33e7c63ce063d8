/*
 * Switches the menu screens by name. Show builds the windows, records the name in mHistory, pauses
 * the game, reveals the matching window and refreshes the screens whose content can change between
 * visits; an empty name resumes play instead. ShowPrevious goes back through the history, and
 * SetFlag uses the same path to rebuild the menus in place. Both count on the top of mHistory
 * being the current screen.
 */
#include "GUI/CMenuScreens.h"

#include "CGame.h"
#include "GUI/CRoot.h"
#include "GUI/CSaveScreen.h"
#include "GUI/CWindow.h"
#include "Logic/CLogic.h"

namespace GUI {

namespace {
void SetVisibleIf(CGUIObject* window, bool visible)
{
    if (window)
        window->SetVisible(visible, true);
}
}  // namespace

bool CMenuScreens::enteredOptionsFromChooseControlsScheme = false;

CMenuScreens::CMenuScreens()
    : mMainMenu(nullptr),
      mPauseMenu(nullptr),
      mNewGameOptions(nullptr),
      mChooseControlsMenu(nullptr),
      mOptions(nullptr),
      mBindingOptions{nullptr, nullptr},
      mReadmeScreen(nullptr),
      mSaveScreen(nullptr),
      mLoadingScreen(nullptr),
      mAchievementsScreen(nullptr),
      mBestiaryScreen(nullptr),
      mFlags(0),
      mStoredFullscreen(false),
      mStoredVSync(false),
      mStored3DSound(false),
      mStoredSoundVolume(0.0f),
      mStoredMusicVolume(0.0f)
{
}

// Defined here, where CSaveScreen is a complete type, as the unique_ptr needs that to delete it.
CMenuScreens::~CMenuScreens() = default;

void CMenuScreens::InitAll()
{
    InitMainMenu();
    InitPauseMenu();
    InitNewGameOptions();
    InitChooseControlsMenu();
    InitOptions();
    UpdateOptions();
    InitBindingOptions();
    InitReadmeScreen();
    InitSaveScreen();
    InitLoadingScreen();
    InitAchievementsScreen();
    InitBestiaryScreen();
}

// Each window is hidden unless its name matches, so an empty or unknown name hides them all.
void CMenuScreens::SetAllVisible(const std::wstring& name)
{
    SetVisibleIf(mMainMenu, name == L"main-menu");
    SetVisibleIf(mPauseMenu, name == L"pause-menu");
    SetVisibleIf(mNewGameOptions, name == L"new-game-options");
    SetVisibleIf(mChooseControlsMenu, name == L"choose-controls-menu");
    SetVisibleIf(mOptions, name == L"options");
    // The line above has just hidden the options window, since this name differs from "options";
    // it is shown again here.
    if (name == L"options-from-choose-controls") {
        SetVisibleIf(mOptions, true);
        enteredOptionsFromChooseControlsScheme = true;
    }
    SetVisibleIf(mBindingOptions[0], name == L"binding-options0");
    SetVisibleIf(mBindingOptions[1], name == L"binding-options1");
    SetVisibleIf(mReadmeScreen, name == L"readme-screen");
    if (mSaveScreen)
        mSaveScreen->SetVisible(name == L"save-screen" || name == L"load-screen");
    SetVisibleIf(mLoadingScreen, name == L"loading");
    SetVisibleIf(mAchievementsScreen, name == L"achievements");
    SetVisibleIf(mBestiaryScreen, name == L"bestiary");
}

bool CMenuScreens::IsScreenName(const std::wstring& name)
{
    // Has to list the same names SetAllVisible compares with, plus the empty one. A screen added
    // there must be added here too.
    static const wchar_t* const kNames[] = {
        L"", L"main-menu", L"pause-menu", L"new-game-options", L"choose-controls-menu", L"options",
        L"options-from-choose-controls", L"binding-options0", L"binding-options1", L"readme-screen",
        L"save-screen", L"load-screen", L"loading", L"achievements", L"bestiary"};
    for (const wchar_t* known : kNames)
        if (name == known)
            return true;
    return false;
}

void CMenuScreens::Show(const std::wstring& name)
{
    InitAll();
    CGame* game = CGame::GetSingleton();
    if (name.empty()) {
        game->SetPaused(false);
        CLogic::GetSingleton()->SetState(L"playing");
    } else if (name != L"loading") {
        // "loading" skips this branch, so going back does not land on it and the pause state stays
        // as it was.
        mHistory.push(name);
        game->SetPaused(true);
    }
    SetAllVisible(name);
    CRoot::GetSingleton()->ShowCursor(!name.empty());
    RefreshShown(name);
}

void CMenuScreens::RefreshShown(const std::wstring& name)
{
    if (name == L"binding-options0")
        UpdateBindingOptions(0);
    else if (name == L"binding-options1")
        UpdateBindingOptions(1);
    else if (name == L"save-screen" || name == L"load-screen")
        UpdateSaveScreen(name == L"save-screen");
    else if (name == L"bestiary")
        UpdateBestiaryScreen();
    else if (name == L"achievements")
        UpdateAchievementsScreen();
}

void CMenuScreens::ShowPrevious()
{
    if (!mHistory.empty())
        mHistory.pop();
    if (!mHistory.empty()) {
        // Show pushes the name again, so the pop below removes the duplicate. From main-menu,
        // options: the first pop leaves main-menu, Show makes it main-menu twice, and the last pop
        // leaves one. The reference to the top stays valid during that push because the stack's
        // deque does not move its elements.
        Show(mHistory.top());
        RestoreOptions();
        mHistory.pop();
        return;
    }
    if (CLogic::GetSingleton()->GetState() == L"main-menu") {
        Show(L"main-menu");
    } else {
        Show(L"");
        CGame::GetSingleton()->SetPaused(false);
    }
}

// Unlike Show with an empty name, this leaves the pause and the logic state alone.
void CMenuScreens::HideAll()
{
    InitAll();
    SetAllVisible(L"");
    CRoot::GetSingleton()->ShowCursor(false);
}

void CMenuScreens::SetFlag(unsigned bits, bool clear)
{
    if (clear)
        mFlags &= ~bits;
    else
        mFlags |= bits;
    if (mHistory.empty())
        return;  // nothing built to refresh yet
    // Doubles the current screen so that ShowPrevious, which drops the top entry, returns to this
    // same screen. The history ends up as it began.
    mHistory.push(mHistory.top());
    // The pointers are cleared along with the windows, because SetAllVisible calls through each
    // one that is not null.
    for (CGUIObject** window : {&mMainMenu, &mPauseMenu, &mOptions, &mNewGameOptions, &mReadmeScreen,
                                &mBindingOptions[0], &mBindingOptions[1]}) {
        if (*window)
            (*window)->Remove();
        *window = nullptr;
    }
    ShowPrevious();
    InitAll();
}

}  // namespace GUI
