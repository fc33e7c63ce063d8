// The out-of-game menus: one full-screen window per screen name, built all at
// once on first use, one shown at a time, with a history for going back.
// Owned by the game logic; the windows belong to the GUI root. This file's
// source is the switcher; each screen is built in its own source:
// CMenuScreensMenus (main, pause, new game, controls choice), ...Options,
// ...Bindings, ...Readme, ...Achievements, ...Bestiary, ...Loading (with the
// save screen, CSaveScreen).
#pragma once

#include "GUI/CScreens.h"

#include <cstdint>
#include <memory>
#include <stack>
#include <string>

namespace GUI {

class CGUIObject;
class CSaveScreen;
class CWindow;

class CMenuScreens : public CScreens
{
public:
    CMenuScreens();
    ~CMenuScreens() override;

    void Show(const std::wstring& name) override;
    void ShowPrevious() override;
    bool IsShowing() const { return !mHistory.empty(); }
    void HideAll();
    void InitAll();
    // Bit 1 offers the editor on the main menu. Rebuilds the menus that read the bits.
    void SetFlag(unsigned bits, bool clear);
    bool GetFlag(unsigned bits) const { return (mFlags & bits) == bits; }

    void InitMainMenu();
    void InitPauseMenu();
    void InitNewGameOptions();
    void InitChooseControlsMenu();
    void InitOptions();
    void InitBindingOptions();
    void InitReadmeScreen();
    void InitSaveScreen();
    void InitLoadingScreen();
    void InitAchievementsScreen();
    void InitBestiaryScreen();

    void TryStartGame(const std::wstring& script);
    void ChooseControls(const std::wstring& schemeName);
    void ExitGame();

    const std::wstring& GetNewGameScript() const { return mNewGameScript; }

    std::stack<std::wstring> mHistory;
    static bool enteredOptionsFromChooseControlsScheme;

private:
    void SetAllVisible(const std::wstring& name);

    CGUIObject* mMainMenu;
    CGUIObject* mPauseMenu;
    CGUIObject* mNewGameOptions;
    CGUIObject* mChooseControlsMenu;
    CGUIObject* mOptions;
    CGUIObject* mBindingOptions[2];
    CGUIObject* mReadmeScreen;
    std::unique_ptr<CSaveScreen> mSaveScreen;
    CWindow* mLoadingScreen;
    CWindow* mAchievementsScreen;
    CWindow* mBestiaryScreen;
    std::wstring mNewGameScript;
    uint32_t mFlags;
};

}  // namespace GUI
