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
#include <vector>

namespace System {
namespace Input {
class CBindManager;
}
}  // namespace System

namespace GUI {

class CGUIObject;
class CKeyReader;
class CSaveScreen;
class CTextArea;
class CWindow;

class CMenuScreens : public CScreens
{
public:
    CMenuScreens();
    ~CMenuScreens() override;

    void Show(const std::wstring& name) override;
    void ShowPrevious() override;
    bool IsShowing() const { return !mHistory.empty(); }
    // A name Show shows a screen for; the empty one is the way back to the game.
    static bool IsScreenName(const std::wstring& name);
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

    // The grids are rebuilt every time their screen is shown.
    void UpdateBestiaryScreen();
    void UpdateAchievementsScreen();
    // Fills the bestiary's hint card; the pointer entered that monster.
    void UpdateBestiaryTooltip(const std::wstring& templateFileName);

    void TryStartGame(const std::wstring& script);
    void ChooseControls(const std::wstring& schemeName);
    // True for a scheme that needs a joystick when none is connected; tell puts
    // the refusal on the screen.
    static bool RefuseJoystickScheme(const std::wstring& schemeName, int player, bool tell = true);
    static void TellNoJoystick();
    void ExitGame();

    // The options screen: its widgets are an editable copy of the options.
    void UpdateOptions();
    void StoreOptions();
    void RestoreOptions();
    void CancelOptions();
    void SaveOptions();
    static std::wstring GenVideoMode(int width, int height, int depth);

    // The key-binding screens of players 0 and 1.
    void ShowBindingOptions(const std::wstring& screen);
    void UpdateBindingOptions(int player);
    void SaveBindingOptions(const std::wstring& player);

    // The menu loading window slides off to the right; true while it is still visible.
    bool HideLoadingScreen(bool slide);
    void UpdateSaveScreen(bool save);
    CSaveScreen* GetSaveScreen() const { return mSaveScreen.get(); }

    // One row of a key-binding screen.
    struct keyBinding
    {
        std::string action;
        CTextArea* label;
        CKeyReader* reader;
    };
    const std::vector<keyBinding>& GetKeyBindings(int player) const { return mKeyBindings[player]; }

    const std::wstring& GetNewGameScript() const { return mNewGameScript; }

    std::stack<std::wstring> mHistory;
    static bool enteredOptionsFromChooseControlsScheme;

private:
    void SetAllVisible(const std::wstring& name);
    void RefreshShown(const std::wstring& name);
    void AddOptionsRows(CWindow* window);
    void AddVideoModes(CGUIObject* list) const;
    void AddSchemes(CGUIObject* list, int player) const;
    void AddLanguages(CGUIObject* list) const;
    void SaveLanguage();
    bool ChosenVideoMode(int& width, int& height, int& depth) const;
    void StoreBindingBoxes(int player);
    int BindingMode(int player) const;
    // The scheme picked on the options screen, whose keys fill the player's rows.
    const System::Input::CBindManager* PickedScheme(int player) const;
    void PushHistory(const std::wstring& screen);
    void PopHistory();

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
    std::vector<keyBinding> mKeyBindings[2];
    uint32_t mFlags;
    bool mStoredFullscreen;
    bool mStoredVSync;
    bool mStored3DSound;
    float mStoredSoundVolume;
    float mStoredMusicVolume;
    std::wstring mStoredControls[2];
};

}  // namespace GUI
