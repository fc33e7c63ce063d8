// One slot of an ability slots bar: shows an ability's icon over the whole
// widget and moves abilities by drag and drop, between slots (they swap),
// out of a slot (it empties) and from an ability tree's node into a slot.
// It tells nobody what it holds; the bar reads it. A slot of a player's bar
// holds its ability for the player then playing under that number: once he
// is gone the slot reads and shows empty. Owned by its parent.
#pragma once

#include "GUI/CGUIObject.h"
#include "Utils/Memory/CSafePtr.h"

#include <SFML/Graphics/Rect.hpp>

#include <optional>

class CAbility;
class CActor;
class CHudSprite;

namespace GUI {

class CAbilitySlot : public CGUIObject
{
public:
    CAbilitySlot(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CAbilitySlot() override;

    // The slot belongs to that player's bar.
    void SetPlayerNumber(unsigned int playerNumber) { mPlayerNumber = playerNumber; }
    // Null empties the slot.
    void SetSelectedAbility(CAbility* ability);
    // Null for an empty slot.
    CAbility* GetAbility();
    CHudSprite* GetDragIcon() override { return mDragIcon; }
    // The part of the slot, in percent of its size, that the icon fills; the
    // whole slot still takes drops.
    void SetIconArea(const sf::FloatRect& percent) { mIconArea = percent; }
    void UpdateSprites(float dt) override;
    bool OnMouseEvent(float x, float y, mouseEvent event) override;

    // A drag from that source that ended over no widget: the lifted ability
    // goes back into the slot it came from.
    static void UndoDrag(CGUIObject* source);
    // Null also once the lifted ability's player is gone.
    static CAbility* GetDraggedAbility();

private:
    void Lift();
    void TakeDrop();
    void TakeFromTree(const CGUIObject* button);
    void TakeLifted();
    // The ability now held belongs to the player of the slot's number, if any.
    void TakeOwner();
    // An ability whose player is gone leaves the slot.
    void DropVanishedAbility();
    static void ForgetLifted();

    Memory::CSafePtr<CAbility> mAbility;
    CHudSprite* mDragIcon;
    sf::FloatRect mIconArea;
    std::optional<unsigned int> mPlayerNumber;
    // Whether the ability belongs to a player, and who: null once he is gone.
    bool mOwned;
    Memory::CSafePtr<CActor> mOwner;

    static Memory::CSafePtr<CAbility> mDraggedAbility;
    static CHudSprite* mDraggedIcon;
    static bool mDraggedOwned;
    static Memory::CSafePtr<CActor> mDraggedOwner;
};

}  // namespace GUI
