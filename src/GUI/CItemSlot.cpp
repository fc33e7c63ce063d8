/*
 * Shows one inventory item as an icon with a tooltip and carries items between slots by drag and
 * drop. A press makes Lift move the item and its icon out of the slot into static members that all
 * slots share, so one drag can be under way at a time. TakeDrop on the target slot then gives its
 * old content to the source and takes the dragged pair, while UndoDrag puts the item back where it
 * came from. An icon belongs either to a slot or to the drag, and whichever holds it must destroy
 * it or hand it on.
 */
#include "GUI/CItemSlot.h"

#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/WidgetSprites.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Loots/CItem.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace GUI {

namespace {

const unsigned int kSlotTooltipLayer = 10;
const char* const kSlotTooltipBackground = "data/GUI/transparent-black.png";
const char* const kDefaultAbilityIcon = "data/abilities/default.png";
const sf::Color kFocusNoteColor(231, 216, 46, 255);

// Switches back to white after the number, so the text that follows doesn't take on the colour.
std::wstring Coloured(const sf::Color& color, float value)
{
    return CTextArea::GetNextColorString(color) + StringUtils::FloatToWString(value, 4) +
           CTextArea::GetNextColorString(sf::Color::White);
}

// Gives each live slot's tooltip a distinct name; the tooltips are all created under the root,
// where slot names from two players' windows could coincide.
std::string PointerName(const void* address)
{
    char buffer[32];
    snprintf(buffer, sizeof(buffer), "%p", address);
    return buffer;
}

}  // namespace

// The drag's state: the item, its icon and the slot it left. The two safe pointers turn null when
// their object dies, but the icon is a plain pointer that the drag owns.
Memory::CSafePtr<CItem> CItemSlot::mDraggedItem;
CHudSprite* CItemSlot::mDraggedIcon = nullptr;
Memory::CSafePtr<CItemSlot> CItemSlot::mDraggedSlot;

CItemSlot* CGUIObject::CreateItemSlot(const std::string& name, unsigned int playerNumber, bool customLayer,
                                      unsigned int layer)
{
    CItemSlot* slot = new CItemSlot(name, playerNumber, this, customLayer ? layer : mLayer - mChildLayerStep);
    mChilds.push_back(slot);
    return slot;
}

CItemSlot::CItemSlot(const std::string& name, unsigned int playerNumber, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_ITEM_SLOT, parent, layer),
      mIcon(nullptr),
      mPlayerNumber(playerNumber),
      mTooltip(nullptr)
{
    CRoot* root = CRoot::GetSingleton();
    mTooltip = root->CreateWindow("slot" + PointerName(this) + "_tooltip", true, kSlotTooltipLayer);
    mTooltip->SetBackgroundImage(kSlotTooltipBackground);
    mTooltip->SetVisible(false, true);
    CTextArea* desc = mTooltip->CreateTextArea("desc");
    desc->SetVisible(false, true);
    desc->SetAutoHeight();
    desc->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), 14.0f, GU_PIXELS);
    root->UnregisterObject(mTooltip);
    root->UnregisterObject(desc);
    // A hint the base class already holds is removed before the slot's own tooltip takes its
    // place.
    if (mHint)
        mHint->Remove();
    mHint = mTooltip;
}

CItemSlot::~CItemSlot()
{
    DestroyWidgetDrawable(mIcon);
    // A drag from a slot that goes away cannot come back to it.
    if (mDraggedSlot == this)
        ForgetDrag();
}

// Starts from an empty, undraggable slot and enables dragging only once the item's ability is
// found and an icon exists. The old icon is destroyed here, so an icon that is to survive must be
// moved out first, as Lift does.
void CItemSlot::SetSelectedItem(CItem* item)
{
    mItem = item;
    DestroyWidgetDrawable(mIcon);
    mIcon = nullptr;
    mDragEnabled = false;
    if (!item) {
        UpdateTooltipText("");
        return;
    }
    mIcon = CDrawableManager::GetSingleton()->CreateHudSprite(static_cast<int>(mLayer));
    if (mIcon)
        mIcon->mVisible = mVisible;
    if (!System::Resource::CResourceManager::GetSingleton()->GetAbility(item->GetAbility()))
        return;  // an item of a broken ability stays put, without a picture
    LoadIcon();
    mDragEnabled = mIcon != nullptr;
    UpdateTooltipText(item->GetAbility());
}

// Relies on SetSelectedItem having checked that the ability exists, since the result of the lookup
// is used directly. A missing picture falls back to the default icon; if that is missing too, the
// sprite stays without an image.
void CItemSlot::LoadIcon()
{
    if (!mIcon)
        return;
    System::Resource::CResourceManager* cache = System::Resource::CResourceManager::GetSingleton();
    const std::string& path = cache->GetAbility(mItem->GetAbility())->mIcon;
    System::Resource::CImage* image = cache->GetImage(path);
    if (!image) {
        fprintf(stderr, "Error: couldn't open image: %s\n", path.c_str());
        image = cache->GetImage(kDefaultAbilityIcon);
    }
    if (!image) {
        fprintf(stderr, "Error: couldn't open ugly default ability icon (%s). Prepare for crash.\n",
                kDefaultAbilityIcon);
        return;
    }
    mIcon->GetSFSprite()->SetImage(image);
}

// A slot emptied on purpose has neither item nor icon, so this does nothing there and can run on
// every update and mouse event.
void CItemSlot::DropVanishedItem()
{
    if (!mItem && mIcon)
        SetSelectedItem(nullptr);
}

void CItemSlot::UpdateSprites(float)
{
    DropVanishedItem();
    PlaceIcon(mIcon, mVisible, mGlobalPosition, mGlobalSize, mClipRect);
}

std::wstring CItemSlot::TooltipText(const std::string& abilityName) const
{
    CLocalizator* locale = CLocalizator::GetSingleton();
    CAbility* ability =
        abilityName.empty() ? nullptr : System::Resource::CResourceManager::GetSingleton()->GetAbility(abilityName);
    if (!ability)
        return locale->GetText("SLOT_EMPTY");
    const int level = mItem ? mItem->GetLevel() : 0;
    std::wstring text =
        ability->GetName() + L" (" + locale->GetText("ITEM_LEVEL") + L" " + std::to_wstring(level) + L")";
    if (ability->mIsFocus)
        text += CTextArea::GetNextColorString(kFocusNoteColor) + L"\n\n" + locale->GetText("ABILITY_IS_FOCUS_ABILITY") +
                CTextArea::GetNextColorString(sf::Color::White);
    text += L"\n\n" + locale->GetText("SLOT_DRAG_ITEM_HERE");
    text += L"\n\n" + ability->mDescription;
    text += L"\n\n" + locale->GetText("CURRENT_ITEM_POWER");
    CPlayer* player = CPlayerManager::GetSingleton()->GetPlayerByNumber(static_cast<int>(mPlayerNumber));
    if (!player)
        return text + L"\n\nError, player not set :(";
    const float power = player->GetAbilityPower(ability);
    text += StringUtils::FloatToWString(power, 4);
    text += L"\n\n" + locale->GetText("ITEM_POWER_AFTER_UPGRADE") + L"\n";
    const std::vector<CAbility*> exported = player->GetExportedAbilities();
    std::vector<float> values;
    for (CAbility* other : exported)
        values.push_back(player->GetAbilityPowerAtNextLevelOfOther(ability, other));
    // Starting from the current power means an upgrade is marked as best only if it is no worse
    // than now. With power 10 and values 12, 10 and 8, the 12 is green, the 10 plain and the 8
    // red; with only 10 and 8, the 10 is green. The exact comparison below works because best is a
    // copy of one of these numbers.
    float best = power;
    for (float value : values)
        best = std::max(best, value);
    for (size_t i = 0; i < exported.size(); ++i) {
        const float v = values[i];
        std::wstring shown = StringUtils::FloatToWString(v, 4);
        if (v == best)
            shown = Coloured(sf::Color::Green, v);
        else if (v < power)
            shown = Coloured(sf::Color::Red, v);
        text += exported[i]->GetName() + L": " + shown + L"\n";
    }
    return text;
}

void CItemSlot::UpdateTooltipText(const std::string& abilityName)
{
    LayOutTooltip(TooltipText(abilityName));
}

// The text must be set and laid out before its height is read. The window is 400 pixels wide, for
// 360 of text and 20 on either side; its height adds 30, 20 above and 10 below, so a text 100
// pixels high gives a window of 130.
void CItemSlot::LayOutTooltip(const std::wstring& text)
{
    if (!mTooltip)
        return;
    CGUIObject* found = mTooltip->FindObject("desc");
    if (!found || found->GetType() != GT_TEXT_AREA)
        return;
    CTextArea* desc = static_cast<CTextArea*>(found);
    desc->SetText(text);
    desc->SetPosition(0.0f, 0.0f, 0.0f, 0.0f, GU_PERCENT);
    desc->SetPosition(20.0f, 20.0f, 360.0f, 0.0f, GU_PIXELS);
    mTooltip->UpdateChilds(0.0f);
    desc->UpdateText();
    mTooltip->SetPosition(0.0f, 0.0f, 0.0f, 0.0f, GU_PERCENT);
    mTooltip->SetPosition(0.0f, 0.0f, 400.0f, 30.0f + desc->GetSize(GU_PIXELS).y, GU_PIXELS);
}

bool CItemSlot::OnMouseEvent(float x, float y, mouseEvent event)
{
    DropVanishedItem();
    // Runs before Lift, while GetDragIcon still returns the slot's icon; after Lift it returns
    // null.
    CGUIObject::OnMouseEvent(x, y, event);
    if (event == ME_LEFT_PRESSED && mDragEnabled)
        Lift();
    else if (event == ME_DROPPED_ON) {
        TakeDrop();
        return true;
    }
    return false;
}

// Empties the slot for the length of the drag. The item and the icon leave together, so
// DropVanishedItem doesn't take the slot for one whose item died.
void CItemSlot::Lift()
{
    if (!mItem || !mIcon)
        return;
    // A drag whose release never came (the pointer left the window) lands first.
    UndoDrag();
    mDraggedItem = mItem;
    mDraggedSlot = this;
    mItem = nullptr;
    mDraggedIcon = mIcon;
    mDraggedIcon->mVisible = false;
    mIcon = nullptr;
    mDragEnabled = false;
    UpdateTooltipText("");
}

// With item A dragged from slot 1 onto slot 2 holding B, slot 1 first receives B and its icon,
// then slot 2 receives A. A drop on the slot it came from just puts the item back. If the drag
// didn't come from an item slot, or its item is gone, this slot keeps what it has.
void CItemSlot::TakeDrop()
{
    CGUIObject* source = CRoot::GetSingleton()->GetDragSource();
    if (!source || source->GetType() != GT_ITEM_SLOT || !mDraggedItem) {
        ForgetDrag();
        return;
    }
    CItemSlot* from = static_cast<CItemSlot*>(source);
    if (from != this)
        from->Hold(mItem, mIcon);
    CItem* item = mDraggedItem;
    CHudSprite* icon = mDraggedIcon;
    // The drag lets go of the icon before the slot takes it; otherwise a later ForgetDrag would
    // destroy a sprite that the slot still shows.
    mDraggedItem = nullptr;
    mDraggedIcon = nullptr;
    mDraggedSlot = nullptr;
    Hold(item, icon);
}

// Doesn't destroy the icon held before, so the caller must already have passed it on. Dragging is
// decided after UpdateSprites, which may have dropped an icon whose item is gone.
void CItemSlot::Hold(CItem* item, CHudSprite* icon)
{
    mItem = item;
    mIcon = icon;
    if (mIcon)
        mIcon->mVisible = mVisible;
    UpdateSprites(0.0f);
    mDragEnabled = mItem && mIcon;
    UpdateTooltipText(mItem ? mItem->GetAbility() : "");
}

// Ends the drag without returning the item to any slot; only the icon is destroyed.
void CItemSlot::ForgetDrag()
{
    DestroyWidgetDrawable(mDraggedIcon);
    mDraggedItem = nullptr;
    mDraggedIcon = nullptr;
    mDraggedSlot = nullptr;
}

// Harmless without a drag, and after a completed drop, since TakeDrop has cleared the state.
// SetSelectedItem builds a new icon for the slot, so the dragged one is left for ForgetDrag to
// destroy. If the item died during the drag, the slot is set to null and stays empty.
void CItemSlot::UndoDrag()
{
    if (mDraggedSlot) {
        CItemSlot* slot = mDraggedSlot;
        CItem* item = mDraggedItem;
        mDraggedSlot = nullptr;
        slot->SetSelectedItem(item);
    }
    ForgetDrag();
}

}  // namespace GUI
