// One inventory slot of a player's item slots bar: shows the icon of the
// item's ability over the whole widget, keeps a tooltip that describes the
// item and its power, and moves items by drag and drop between item slots,
// where two slots swap. The item is not owned: the player's inventory holds
// it, and the bar writes the slots back. Owned by its parent widget.
#pragma once

#include "GUI/CGUIObject.h"

#include <string>

class CHudSprite;
class CItem;

namespace GUI {

class CWindow;

class CItemSlot : public CGUIObject
{
public:
    CItemSlot(const std::string& name, unsigned int playerNumber, CGUIObject* parent, unsigned int layer);
    ~CItemSlot() override;

    // Null empties the slot; either way it gets a new icon and tooltip.
    void SetSelectedItem(CItem* item);
    CItem* GetItem() const { return mItem; }
    unsigned int GetPlayerNumber() const { return mPlayerNumber; }
    // An empty name reads as an empty slot.
    void UpdateTooltipText(const std::string& abilityName);

    // An item drag that ended anywhere but on an item slot: the item goes back.
    static void UndoDrag();
    static CItem* GetDraggedItem() { return mDraggedItem; }

    CHudSprite* GetDragIcon() override { return mIcon; }
    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    void UpdateSprites(float dt) override;

private:
    void Lift();
    void TakeDrop();
    // Holds this item and icon afterwards; the icon shows and is laid out.
    void Hold(CItem* item, CHudSprite* icon);
    void LoadIcon();
    std::wstring TooltipText(const std::string& abilityName) const;
    void LayOutTooltip(const std::wstring& text);
    static void ForgetDrag();

    CItem* mItem;
    CHudSprite* mIcon;
    unsigned int mPlayerNumber;
    CWindow* mTooltip;

    static CItem* mDraggedItem;
    static CHudSprite* mDraggedIcon;
    static CItemSlot* mDraggedSlot;
};

}  // namespace GUI
