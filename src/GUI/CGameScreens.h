// The in-game screens of both players, owned by the game logic: the two
// ability slot bars, the character windows (inventory displayers) that the
// screens "abilities0" and "abilities1" show, and the four-page ability-tree
// windows. Callers switch screens by name; the widgets belong to the GUI root
// and are built on first use. The ability windows' own parts are built in
// CGameScreensAbilities.cpp; the map editor's window is the screen "editor".
#pragma once

#include "GUI/CAbiSlotsBar.h"
#include "GUI/CBossHud.h"
#include "GUI/CCompass.h"
#include "GUI/CScreens.h"
#include "GUI/Editor/CEditorScreens.h"

#include <string>

class CAbility;

namespace GUI {

class CGUIObject;
class CInventoryDisplayer;
class CWindow;

class CGameScreens : public CScreens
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

    // Once a logic step while playing: the compass and the boss HUD.
    void UpdateHud(float dt);
    // The compass looks for the exit of the map just set.
    void ResetCompass();
    CCompass* GetCompass();
    CBossHud* GetBossHud();

    CAbiSlotsBar* GetAbiBar(unsigned i);
    CWindow* GetAbilities(unsigned i);
    // Null while not yet made.
    CInventoryDisplayer* GetInventoryDisplayer(unsigned i);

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

private:
    // Builds everything once the GUI root stands, and again when its widgets were deleted under it.
    void EnsureBuilt();
    bool Built() const;
    void Forget();
    void ShowHud(bool show);
    void HideAbilities(unsigned player);
    void BuildAbilityPage(CWindow* window, unsigned page);
    void SetUpTree(CGUIObject* page, unsigned player);

    CCompass mCompass;
    CBossHud mBossHud;
    CAbiSlotsBar mAbiBar[PLAYERS];
    CWindow* mAbilities[PLAYERS];
    std::wstring mActiveTree[PLAYERS];
    CInventoryDisplayer* mInventory[PLAYERS];
    bool mBuilding;
    CEditorScreens mEditorScreens;  // the screen "editor", the map editor's window
};

// Shows the cursor, or hides it unless a player aims with the mouse.
void ShowCursor(bool show);

}  // namespace GUI
