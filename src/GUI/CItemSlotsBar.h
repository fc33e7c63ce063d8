// One player's four inventory slots in the character window, a square panel
// with the slots in a diamond (top, right, bottom, left), each over the name
// of the key of its ability action. It copies items between the slots and the
// player's inventory both ways. Owned by the player's inventory window; its
// widgets belong to the GUI tree.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <string>

class CItem;

namespace GUI {

class CGUIObject;
class CItemSlot;
class CTextArea;
class CWindow;

class CItemSlotsBar
{
public:
    static const unsigned SLOTS = 4;

    CItemSlotsBar();

    // Once, before anything but the constructor.
    void Init(CGUIObject* parent, unsigned int playerNumber);
    // The bar is a square, 30 percent of the screen's smaller side.
    void UpdatePosition();
    void UpdateKeyStrings();
    // Slot 0..3 shows the item; with updatePlayer all four slots are written back.
    void SetSlotItem(unsigned int index, CItem* item, bool updatePlayer);
    // Null for an empty slot or an index above 3.
    CItem* GetSelectedItem(unsigned int index) const;
    // Puts each slot's item into the player's inventory slot of that index.
    void UpdatePlayerData();
    void Show();
    void Hide();
    void SetSlotBackground(const std::string& path);
    void SetBarBackground(const std::string& path);

    CWindow* GetWindow() const { return mWindow; }
    CItemSlot* GetSlot(unsigned int index) const { return index < SLOTS ? mSlots[index] : nullptr; }
    CTextArea* GetKeyText(unsigned int index) const { return index < SLOTS ? mKeyTexts[index] : nullptr; }

    sf::Vector2f mPosition;  // percent of the screen
    sf::Vector2f mSize;      // pixels
    sf::Vector2f mSlotPositions[SLOTS];  // percent of the bar
    sf::Vector2f mSlotSize;              // percent of the bar

private:
    unsigned int mPlayerNumber;
    CWindow* mWindow;
    CWindow* mSlotBackgrounds[SLOTS];
    CTextArea* mKeyTexts[SLOTS];
    CItemSlot* mSlots[SLOTS];
};

}  // namespace GUI
