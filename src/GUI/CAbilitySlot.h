// One slot of an ability slots bar: shows an ability's icon over the whole
// widget and moves abilities by drag and drop, between slots (they swap),
// out of a slot (it empties) and from an ability tree's node into a slot.
// It tells nobody what it holds; the bar reads it. Owned by its parent.
#pragma once

#include "GUI/CGUIObject.h"

class CAbility;
class CHudSprite;

namespace GUI {

class CAbilitySlot : public CGUIObject
{
public:
    CAbilitySlot(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CAbilitySlot() override;

    // Null empties the slot.
    void SetSelectedAbility(CAbility* ability);
    CHudSprite* GetDragIcon() override { return mDragIcon; }
    void UpdateSprites(float dt) override;
    bool OnMouseEvent(float x, float y, mouseEvent event) override;

    // A drag from that source that ended over no widget: the lifted ability
    // goes back into the slot it came from.
    static void UndoDrag(CGUIObject* source);
    static CAbility* GetDraggedAbility() { return mDraggedAbility; }

    CAbility* mAbility;

private:
    void Lift();
    void TakeDrop();
    void TakeFromTree(const CGUIObject* button);
    void TakeLifted();
    static void ForgetLifted();

    CHudSprite* mDragIcon;

    static CAbility* mDraggedAbility;
    static CHudSprite* mDraggedIcon;
};

}  // namespace GUI
