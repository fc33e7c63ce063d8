// The game-logic singleton: the game state and its transitions (new game,
// load, pause and return, death and restart, editor, main menu), the object
// step with the collision pass, the keys of each state, the difficulty factor
// and the score, and the save-game text and thumbnail. Lives for the whole run.
#pragma once

#include "CFreezeHold.h"
#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "IKeyListener.h"
#include "IMouseListener.h"
#include "Utils/CSingleton.h"

#include <SFML/Graphics/Image.hpp>
#include <map>
#include <memory>
#include <string>

#include "GUI/CGameScreens.h"

namespace GUI {
class CMenuScreens;
}

class CLogic : public CSingleton<CLogic>, public IFrameListener, public IKeyListener, public IMouseListener
{
public:
    // Opens and closes the notepad unless a player has bound it to an action.
    static const int KEY_NOTEPAD = 'n';

    CLogic();
    ~CLogic() override;

    void FrameStarted(float dt) override;
    void KeyPressed(const SKeyEvent& e) override;
    // Stepped while frozen (dialog, cutscene, open window), never while paused.
    bool FramesDuringPause(EPauseVariant variant) override { return variant == EPV_FROZEN; }

    const std::wstring& GetState() const { return mState; }
    // "playing" also brings back the HUD.
    void SetState(const std::wstring& state);
    const std::wstring& GetOpenGameScreen() const { return mOpenGameScreen; }

    // Shows or slides away the loading screen; true while it is still visible.
    bool ShowLoading(bool show, bool atOnce);
    // Runs "data/console/<script>.console", which builds the world, and plays.
    void StartNewGame(const std::wstring& script);
    // The map of a --quick-load-map start, with no hero: a view of the map,
    // not a game, so nothing saves it over the player's games. A new game or
    // a load ends the view.
    void ViewMap(const std::string& map);
    // Runs a save game on a cleared world; a missing file, or one whose map
    // cannot be read, changes nothing. Players start at full health.
    void LoadGame(const std::string& path);
    // Back from the pause menu.
    void ReturnToGame();
    // Clears the world and starts the map editor with its window.
    void StartEditor();
    void ExitToMainMenu();
    // The main menu's own music, at the first start and on every return to it.
    static void PlayMenuMusic();
    // After the game-over countdown, back to the main menu.
    void CheckRestart();
    // Stops the cutscene, deletes every object and leaves the current map.
    void Clear();

    // Save games are console scripts that rebuild the game (CLogicSaving.cpp).
    // False when nothing could be written; the previous save then stays whole.
    // The editor and a viewed map write none.
    bool SaveGame(const std::string& path, bool thumbnail, bool positions);
    // A save the game makes by itself, with its thumbnail: one that fails says
    // so on screen, where the player looks, not only in a log that a full disk
    // may not take either. The editor and a viewed map save nothing and say nothing.
    bool Autosave(const std::string& path, bool positions);
    void PrepareToSaveGame(const std::string& path, bool positions);
    bool CanLoadGame(const std::string& path) const;
    // The save's date as "YYYY.MM.DD hh:mm:ss", or the path when it cannot be read.
    std::wstring GetGameInfo(const std::string& path) const;
    void SetGameThumbnail(const sf::Image& image) { mThumbnail = image; }
    const sf::Image& GetGameThumbnail() const { return mThumbnail; }
    const std::string& GetSaveText() const { return mSaveText; }
    // The map copy beside a save: "map" + the save's digit before ".save" + ".xml".
    static std::string MapCopyPath(const std::string& save);
    // Finishes the save and map pairs a kill left half put in place and
    // removes the temporary files of writes that were cut short.
    static void RecoverSaves(const std::string& directory);

    GUI::CMenuScreens* GetMenuScreens() { return mMenuScreens.get(); }
    // Whether one of the menu screens is up (for those that may not know the screens).
    bool MenuScreenShowing() const;
    // Player n's HUD (0 or 1); null for any other number.
    GUI::CHud* GetHud(unsigned n) { return mGameScreens.GetHud(n); }
    GUI::CGameScreens* GetGameScreens() { return &mGameScreens; }

    // Every object in index order (objects made on the way are stepped too),
    // then the collision pass.
    static void UpdatePhysicals(float dt);

    // Damage to players is multiplied by it, damage to other actors divided.
    float GetDifficultyFactor() const { return mDifficultyFactor; }
    void SetDifficultyFactor(float factor) { mDifficultyFactor = factor; }
    // A level not in the table changes nothing.
    void SetDifficultyLevel(unsigned level);
    unsigned GetScore() const { return mScore; }
    void SetScore(unsigned score) { mScore = score; }
    // Adds the points times the difficulty factor, truncated.
    void ScoreGained(unsigned points);

    // Seconds left of the "death" state before the game-over window.
    static float& SecondsToStateChange();
    // The end of the death state: the world stops and the game-over window shows.
    void ShowGameOver();

private:
    void ClearTransients();
    void LeaveEditor();
    void ShowHuds(bool show);
    void ClearMenuHistory();
    void HealPlayers();
    void EmptyAbilitySlots();
    // Quests at their start, no flags, an empty notepad.
    void ResetQuests();
    bool IsBoundToAction(int code) const;
    bool ToggleFromBind(unsigned player, const char* action, int code, const wchar_t* screen,
                        std::wstring& target) const;
    void KeyPressedPlaying(const SKeyEvent& e);
    static bool CutscenePlaying();
    void HideHudDuringCutscene();
    static bool EscapeSkipsCutscene(const SKeyEvent& e);
    void ShowOpenGameScreen(const std::wstring& target);
    // Hides the open in-game screen, if any.
    void CloseGameScreen();
    std::string BuildSaveText() const;
    static std::string SavedMapOf(const std::string& path);
    // A save ends with the line that runs post-new-game; one without it was cut short.
    static bool IsWholeSave(const std::string& path);
    bool CopyMapForSave(const std::string& path, std::string& copy);
    bool CommitSave(const std::string& path);

    std::wstring mState;
    std::unique_ptr<GUI::CMenuScreens> mMenuScreens;
    GUI::CGameScreens mGameScreens;
    std::wstring mOpenGameScreen;
    bool mHudHiddenForCutscene;
    bool mViewingMap;
    std::string mSaveText;
    std::string mPendingMapCopy;  // the map copy the next SaveGame puts in place
    sf::Image mThumbnail;
    float mDifficultyFactor;
    std::map<float, unsigned> mDifficultyLevels;
    unsigned mScore;
    CListenerRegistration mListening;
    CFreezeHold mGameOverHold;
    CFreezeHold mWindowHold;  // an in-game window is open
};
