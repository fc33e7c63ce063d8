// One inventory slot of a player's item slots bar: shows the icon of the
// item's ability over the whole widget, keeps a tooltip that describes the
// item and its power, and moves items by drag and drop between item slots,
// where two slots swap. The item is not owned: the player's inventory holds
// it, and the bar writes the slots back. The slot and a drag hold the item
// through safe pointers: once the item is gone (its player with it), the slot
// shows empty. Owned by its parent widget.
#pragma once

#include "GUI/CGUIObject.h"
#include "Utils/Memory/CSafePtr.h"
#include "Utils/Memory/CSafePtrable.h"

#include <string>

class CHudSprite;
class CItem;

namespace GUI {

class CWindow;

class CItemSlot : public CGUIObject, public Memory::CSafePtrable<CItemSlot>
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
    // An icon without its item: the item went away, so the slot empties.
    void DropVanishedItem();
    void Lift();
    void TakeDrop();
    // Holds this item and icon afterwards; the icon shows and is laid out.
    void Hold(CItem* item, CHudSprite* icon);
    void LoadIcon();
    std::wstring TooltipText(const std::string& abilityName) const;
    void LayOutTooltip(const std::wstring& text);
    static void ForgetDrag();

    Memory::CSafePtr<CItem> mItem;
    CHudSprite* mIcon;
    unsigned int mPlayerNumber;
    CWindow* mTooltip;

    static Memory::CSafePtr<CItem> mDraggedItem;
    static CHudSprite* mDraggedIcon;
    static Memory::CSafePtr<CItemSlot> mDraggedSlot;
};

}  // namespace GUI
