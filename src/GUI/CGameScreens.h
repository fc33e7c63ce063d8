// The in-game screens of both players, owned by the game logic. For now the
// state of the two ability slot bars (three abilities per player, handed on to
// that player's controller as indices into the abilities it owns) and the map
// editor's window, the screen "editor".
#pragma once

#include "GUI/Editor/CEditorScreens.h"

#include <string>

class CAbility;

namespace GUI {

class CGameScreens
{
public:
    static const unsigned PLAYERS = 2;
    static const unsigned SLOTS = 3;

    // Slot 0..2 of the player's bar shows the ability (null empties it); any
    // slot number then rewrites the player's three controller indices.
    void SetSlotAbility(unsigned player, unsigned slot, CAbility* ability);
    // Null for an empty slot, a slot above 2 or a player above 1.
    CAbility* GetSlotAbility(unsigned player, unsigned slot) const;
    // Writes the three slots of that player's bar into the player controller.
    void UpdatePlayerData(unsigned player) const;

    // "editor" shows the map editor's window (built on first use) and the cursor.
    void Show(const std::wstring& name);
    void Hide(const std::wstring& name);
    void HideAll();
    CEditorScreens* GetEditorScreens() { return &mEditorScreens; }

private:
    CAbility* mSlots[PLAYERS][SLOTS] = {};
    CEditorScreens mEditorScreens;
};

}  // namespace GUI
