/*
 * Holds one ability with its icon sprite and moves both between slots by drag and drop. A left
 * press lifts them into the static dragged fields, which the slots share, so one ability at most
 * is in flight. A drop moves them on into the target, whose old content goes back to the source,
 * and UndoDrag returns a lift that landed nowhere. Each change of mAbility is followed by
 * TakeOwner, which lets the slot empty itself later when that player is gone.
 */
#include "GUI/CAbilitySlot.h"

#include "GUI/CAbilityTreeDisplayer.h"
#include "GUI/CButton.h"
#include "GUI/CRoot.h"
#include "GUI/WidgetSprites.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/SAbilityNode.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"

namespace GUI {

Memory::CSafePtr<CAbility> CAbilitySlot::mDraggedAbility;
bool CAbilitySlot::mDraggedOwned = false;
Memory::CSafePtr<CActor> CAbilitySlot::mDraggedOwner;
CHudSprite* CAbilitySlot::mDraggedIcon = nullptr;

CAbilitySlot* CGUIObject::CreateAbilitySlot(const std::string& name, bool customLayer, unsigned int layer)
{
    return Create<CAbilitySlot>(name, customLayer, layer);
}

CAbilitySlot::CAbilitySlot(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_ABILITY_SLOT, parent, layer),
      mDragIcon(nullptr),
      mIconArea(0.0f, 0.0f, 100.0f, 100.0f),
      mOwned(false)
{
}

CAbilitySlot::~CAbilitySlot()
{
    // Frees just the sprite the slot still holds; a lifted one has passed to mDraggedIcon and
    // outlives the slot.
    DestroyWidgetDrawable(mDragIcon);
}

void CAbilitySlot::SetSelectedAbility(CAbility* ability)
{
    mAbility = ability;
    TakeOwner();
    DestroyWidgetDrawable(mDragIcon);
    mDragIcon = nullptr;
    mDragEnabled = false;
    if (!ability)
        return;
    mDragIcon = CDrawableManager::GetSingleton()->CreateHudSprite(static_cast<int>(mLayer));
    if (!mDragIcon)
        return;
    mDragIcon->mVisible = mVisible;
    // An ability without an icon name still gets a sprite, only with no image set, and can be
    // dragged all the same.
    System::Resource::CImage* image =
        ability->mIcon.empty() ? nullptr : System::Resource::CResourceManager::GetSingleton()->GetImage(ability->mIcon);
    if (image)
        mDragIcon->GetSFSprite()->SetImage(image);
    mDragEnabled = true;
}

CAbility* CAbilitySlot::GetAbility()
{
    DropVanishedAbility();
    return mAbility;
}

void CAbilitySlot::TakeOwner()
{
    CPlayer* player = mAbility && mPlayerNumber
                          ? CPlayerManager::GetSingleton()->GetPlayerByNumber(static_cast<int>(*mPlayerNumber))
                          : nullptr;
    mOwner = player;
    mOwned = player != nullptr;
}

void CAbilitySlot::DropVanishedAbility()
{
    // A null mOwner alone could also mean that there was no player to begin with; mOwned tells the
    // two apart, so an ability without an owner stays.
    if (mOwned && !mOwner)
        SetSelectedAbility(nullptr);
}

void CAbilitySlot::UpdateSprites(float)
{
    DropVanishedAbility();
    // The area is in percent: in a slot 50 pixels wide, left 16 and width 68 give an icon 34
    // pixels wide, 8 pixels in.
    const sf::Vector2f corner(mIconArea.left * mGlobalSize.x, mIconArea.top * mGlobalSize.y);
    const sf::Vector2f size(mIconArea.width * mGlobalSize.x, mIconArea.height * mGlobalSize.y);
    PlaceIcon(mDragIcon, mVisible, mGlobalPosition + corner / 100.0f, size / 100.0f, mClipRect);
}

bool CAbilitySlot::OnMouseEvent(float, float, mouseEvent event)
{
    DropVanishedAbility();
    if (event == ME_LEFT_PRESSED)
        Lift();
    else if (event == ME_DROPPED_ON) {
        TakeDrop();
        return true;
    }
    return false;
}

void CAbilitySlot::Lift()
{
    if (!mAbility || !mDragIcon)
        return;
    mDraggedAbility = mAbility;
    mDraggedOwned = mOwned;
    mDraggedOwner = mOwner;
    mAbility = nullptr;
    TakeOwner();
    DestroyWidgetDrawable(mDraggedIcon);  // an earlier lift that never landed
    // The sprite changes hands instead of being freed, and stays hidden until TakeLifted shows it
    // again.
    mDraggedIcon = mDragIcon;
    mDraggedIcon->mVisible = false;
    mDragIcon = nullptr;
    mDragEnabled = false;
}

void CAbilitySlot::TakeDrop()
{
    CGUIObject* source = CRoot::GetSingleton()->GetDragSource();
    if (source && source->GetType() == GT_ABILITY_SLOT) {
        CAbilitySlot* from = static_cast<CAbilitySlot*>(source);
        // After a real lift mDragIcon is null here, so a drop back onto the source goes on to
        // TakeLifted and restores the ability.
        if (from == this && mDragIcon)
            return;  // reached as a double click: nothing was lifted
        // The swap comes before TakeLifted, which overwrites this slot's ability and sprite
        // pointers; the other way round the old content would be lost.
        if (from != this) {
            from->mAbility = mAbility;
            from->TakeOwner();
            from->mDragIcon = mDragIcon;
            from->UpdateSprites(0.0f);
            from->mDragEnabled = from->mAbility && from->mDragIcon;
        }
        TakeLifted();
        return;
    }
    if (source && source->GetType() == GT_BUTTON) {
        TakeFromTree(source);
        return;
    }
    ForgetLifted();
}

void CAbilitySlot::TakeLifted()
{
    // An ability whose player went away during the drag lands as none.
    if (!GetDraggedAbility())
        ForgetLifted();
    // After ForgetLifted the dragged fields are null, and these same lines then leave the slot
    // empty.
    mAbility = mDraggedAbility;
    // Looked up from this slot's own number, not copied from the drag.
    TakeOwner();
    mDragIcon = mDraggedIcon;
    if (mDragIcon)
        mDragIcon->mVisible = true;
    UpdateSprites(0.0f);
    mDragEnabled = mAbility && mDragIcon;
    // Cleared without freeing the sprite, which belongs to this slot now.
    mDraggedAbility = nullptr;
    mDraggedIcon = nullptr;
    mDraggedOwned = false;
    mDraggedOwner = nullptr;
}

void CAbilitySlot::TakeFromTree(const CGUIObject* button)
{
    // A node button lies in its holder, the holder in the tree that knows its node.
    const CGUIObject* holder = button->GetParent();
    const CGUIObject* tree = holder ? holder->GetParent() : nullptr;
    if (!tree || tree->GetType() != GT_ABILITY_TREE)
        return;
    const CAbilityTreeDisplayer::CAbilityNodeMirror* record =
        static_cast<const CAbilityTreeDisplayer*>(tree)->FindNodeOfButton(button);
    if (!record || !record->mNode->mAbility)
        return;
    mAbility = record->mNode->mAbility;
    TakeOwner();
    DestroyWidgetDrawable(mDragIcon);
    // A clone, because the button keeps its own sprite and this slot frees the one it holds.
    mDragIcon = CDrawableManager::GetSingleton()->CloneHudSprite(record->mButton->GetSprite(), static_cast<int>(mLayer));
    UpdateSprites(0.0f);
    mDragEnabled = mDragIcon != nullptr;
}

void CAbilitySlot::ForgetLifted()
{
    DestroyWidgetDrawable(mDraggedIcon);
    mDraggedAbility = nullptr;
    mDraggedIcon = nullptr;
    mDraggedOwned = false;
    mDraggedOwner = nullptr;
}

CAbility* CAbilitySlot::GetDraggedAbility()
{
    return mDraggedOwned && !mDraggedOwner ? nullptr : static_cast<CAbility*>(mDraggedAbility);
}

void CAbilitySlot::UndoDrag(CGUIObject* source)
{
    if (!source || source->GetType() != GT_ABILITY_SLOT || !mDraggedAbility)
        return;
    CAbilitySlot* slot = static_cast<CAbilitySlot*>(source);
    if (slot->mAbility || slot->mDragIcon)
        return;  // filled again meanwhile: the lift stays forgotten
    slot->TakeLifted();
}

}  // namespace GUI
