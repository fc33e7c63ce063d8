// The in-game screens of both players, owned by the game logic: the two HUDs,
// the ability slot bars, the character windows (inventory displayers) that the
// screens "abilities0" and "abilities1" show, the four-page ability-tree
// windows, the controls listings, the game-over window and its load-game
// screen, the map editor's window and the notepad. Callers switch screens by
// name; the widgets belong to the GUI root and are built on first use. Each
// window's own parts are built in a source of its own (CGameScreensAbilities,
// CGameScreensControls, CGameScreensGameOver).
#pragma once

#include "GUI/CAbiSlotsBar.h"
#include "GUI/CBossHud.h"
#include "GUI/CCompass.h"
#include "GUI/CHud.h"
#include "GUI/CScreens.h"
#include "GUI/Editor/CEditorScreens.h"

#include <memory>
#include <string>

class CAbility;

namespace GUI {

class CGUIObject;
class CInventoryDisplayer;
class CSaveScreen;
class CWindow;

class CGameScreens : private CScreens
{
public:
    static const unsigned PLAYERS = 2;
    static const unsigned SLOTS = CAbiSlotsBar::SLOTS;
    static const char* const TREE_PAGES[4];

    CGameScreens();
    ~CGameScreens() override;

    void Show(const std::wstring& name) override;
    void Hide(const std::wstring& name);
    void HideAll();
    CEditorScreens* GetEditorScreens() { return &mEditorScreens; }
    // The in-game screens have no history: the previous screen is the game-over window.
    void ShowPrevious() override;
    // Closes the open screen as the Escape key does.
    void ReturnToGame();
    // Once per logic step while playing.
    void UpdateHud(float dt);

    CHud* GetHud(unsigned i) { return i < PLAYERS ? &mHud[i] : nullptr; }
    // The compass looks for the exit of the map just set.
    void ResetCompass();
    CCompass* GetCompass();
    CBossHud* GetBossHud();

    CAbiSlotsBar* GetAbiBar(unsigned i);
    CWindow* GetAbilities(unsigned i);
    // Null while not yet made.
    CInventoryDisplayer* GetInventoryDisplayer(unsigned i);
    CWindow* GetControls(unsigned i);
    CWindow* GetGameOver();
    CSaveScreen* GetSaveScreen();

    // Slot 0..2 of the player's bar shows the ability (null empties it); any
    // slot number then rewrites the player's three controller indices.
    void SetSlotAbility(unsigned player, unsigned slot, CAbility* ability);
    // Null for an empty slot, a slot above 2 or a player above 1.
    CAbility* GetSlotAbility(unsigned player, unsigned slot);
    // Writes the three slots of that player's bar into the player controller.
    void UpdatePlayerData(unsigned player);
    // Empties every slot of both bars.
    void EmptySlots();
    // A new control scheme: the trees show its keys after their next rebuild.
    void RefreshTrees(unsigned player);

    void InitAbilities(unsigned i);
    void SetActiveAbilityScreen(const std::wstring& page);
    void UpdateAbilitiesTextboxes(unsigned i);
    const std::wstring& GetActiveTree(unsigned i) const { return mActiveTree[i]; }
    void InitInventory(unsigned i);
    void UpdateInventory(unsigned i);

    void InitControlListing(unsigned i);
    // Refills player i's listing from his scheme, slots and abilities; nothing without player i.
    void UpdateControlListing(unsigned i);
    // The paragraph that names both players' "Help" and "Abilities" keys.
    static std::wstring HelpParagraph();

    void InitGameOver();
    // The game-over window's exit: the game logic's restart, back to the main menu.
    void CheckRestart();

private:
    // Builds everything once the GUI root stands, and again when its widgets were deleted under it.
    void EnsureBuilt();
    bool Built() const;
    void Forget();
    void ShowHud(bool show);
    void CoverChoosers(bool covered);
    void ShowScreen(const std::wstring& name);
    void HideAbilities(unsigned player);
    void BuildAbilityPage(CWindow* window, unsigned page);
    void SetUpTree(CGUIObject* page, unsigned player);

    CHud mHud[PLAYERS];
    CCompass mCompass;
    CBossHud mBossHud;
    CAbiSlotsBar mAbiBar[PLAYERS];
    CWindow* mAbilities[PLAYERS];
    std::wstring mActiveTree[PLAYERS];
    CWindow* mControls[PLAYERS];
    CWindow* mGameOver;
    std::unique_ptr<CSaveScreen> mSaveScreen;  // the screen "load-game", reached from the game-over window
    CInventoryDisplayer* mInventory[PLAYERS];
    bool mBuilding;
    CEditorScreens mEditorScreens;  // the screen "editor", the map editor's window
};

// Shows the cursor, or hides it unless a player aims with the mouse.
void ShowCursor(bool show);

}  // namespace GUI
