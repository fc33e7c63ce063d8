// One player's bar of three ability slots along the bottom of the screen,
// each under the name of the key that uses it. It hands its abilities to the
// player's controller as indices into the abilities the player owns. Owned
// by the in-game screens; its widgets belong to the GUI root.
#pragma once

#include <string>

class CAbility;

namespace GUI {

class CAbilitySlot;
class CTextArea;
class CWindow;

class CAbiSlotsBar
{
public:
    static const unsigned SLOTS = 3;

    CAbiSlotsBar();

    void Init(unsigned player);
    void Show();
    void Hide();
    void UpdatePosition();
    void UpdateKeyStrings();
    // Writes the three slot choices into the player's controller.
    void UpdatePlayerData();
    // Slot 0..2 shows the ability; any slot number then writes the controller.
    void SetSlotAbility(unsigned slot, CAbility* ability);
    // Null for an empty slot or a slot above 2.
    CAbility* GetSelectedAbility(unsigned slot) const;
    void SetSlotBackground(const std::string& image);
    void SetBarBackground(const std::string& image);

    CWindow* GetBar() const { return mBar; }
    CAbilitySlot* GetSlot(unsigned slot) const { return slot < SLOTS ? mSlots[slot] : nullptr; }
    CTextArea* GetKeyText(unsigned slot) const { return slot < SLOTS ? mKeyTexts[slot] : nullptr; }

private:
    unsigned mPlayer;
    CWindow* mBar;
    CWindow* mSlotWindows[SLOTS];
    CTextArea* mKeyTexts[SLOTS];
    CAbilitySlot* mSlots[SLOTS];
};

}  // namespace GUI
