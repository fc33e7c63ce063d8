/*
 * Builds the widgets of one player's ability slots under a parent object and carries item choices
 * from them to the inventory. Init creates the panel, its holders, key texts and item slots, and
 * leaves the panel hidden; Show lays it out again and renews the key names before revealing it. An
 * item enters a slot through SetSlotItem and reaches the player through UpdatePlayerData. Until
 * Init has set the pointers, the layout, visibility and background calls do nothing.
 */
#include "GUI/CItemSlotsBar.h"

#include "GUI/CItemSlot.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/SlotHolders.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"

#include <algorithm>

namespace GUI {

namespace {

const unsigned int kItemBarLayer = 22;

}  // namespace

CItemSlotsBar::CItemSlotsBar()
    : mPosition(10.0f, 50.0f),
      mSize(150.0f, 150.0f),
      mSlotPositions{{33.33f, 0.0f}, {66.67f, 33.33f}, {33.33f, 66.67f}, {0.0f, 33.33f}},
      mSlotSize(33.33f, 33.33f),
      mPlayerNumber(0),
      mWindow(nullptr),
      mSlotBackgrounds(),
      mKeyTexts(),
      mSlots()
{
}

void CItemSlotsBar::Init(CGUIObject* parent, unsigned int playerNumber)
{
    mPlayerNumber = playerNumber;
    // The number keeps the bars of different players apart by name, as in "pl0-abi-bar" and
    // "pl1-abi-bar".
    const std::string prefix = "pl" + std::to_string(playerNumber) + "-";
    mWindow = parent->CreateWindow(prefix + "abi-bar", true, kItemBarLayer);
    mWindow->SetBackgroundImage("data/GUI/abilities-holder.png");
    for (unsigned i = 0; i < SLOTS; ++i) {
        mSlotBackgrounds[i] = CreateSlotHolder(mWindow, i, mKeyTexts[i]);
        mSlots[i] = mSlotBackgrounds[i]->CreateItemSlot("slot", playerNumber);
        mSlots[i]->SetPosition(0.0f, 0.0f, 100.0f, 100.0f);
    }
    // Has to follow the loop, because it places the slot holders as well as the panel.
    UpdatePosition();
    UpdateKeyStrings();
    mWindow->SetVisible(false, true);
}

void CItemSlotsBar::UpdatePosition()
{
    if (!mWindow)
        return;
    // The point (1, 1) maps to the far corner in pixels. On a 1920 by 1080 screen side becomes
    // 1080 * 0.3 = 324, and the default mPosition puts the panel at 192, 540.
    const sf::Vector2f corner = CRoot::GetSingleton()->ConvertToGlobalPosition(sf::Vector2f(1.0f, 1.0f));
    const float side = std::min(corner.x, corner.y) * 0.3f;
    mSize = sf::Vector2f(side, side);
    mWindow->SetPosition(mPosition.x / 100.0f * corner.x, mPosition.y / 100.0f * corner.y, side, side, GU_PIXELS);
    for (unsigned i = 0; i < SLOTS; ++i)
        if (mSlotBackgrounds[i])
            mSlotBackgrounds[i]->SetPosition(mSlotPositions[i].x, mSlotPositions[i].y, mSlotSize.x, mSlotSize.y);
}

void CItemSlotsBar::UpdateKeyStrings()
{
    ShowSlotKeys(mPlayerNumber, "Abi-", mKeyTexts, SLOTS);
}

void CItemSlotsBar::SetSlotItem(unsigned int index, CItem* item, bool updatePlayer)
{
    // A bad index changes no slot, but the write-back below still runs if asked for.
    if (index < SLOTS && mSlots[index])
        mSlots[index]->SetSelectedItem(item);
    if (updatePlayer)
        UpdatePlayerData();
}

CItem* CItemSlotsBar::GetSelectedItem(unsigned int index) const
{
    return index < SLOTS && mSlots[index] ? mSlots[index]->GetItem() : nullptr;
}

void CItemSlotsBar::UpdatePlayerData()
{
    // A drag cut short by a closing window puts its item back before anything is written.
    CItemSlot::UndoDrag();
    CPlayer* player = CPlayerManager::GetSingleton()->GetPlayerByNumber(static_cast<int>(mPlayerNumber));
    if (!player)
        return;
    // Each item moves with its one ability entry; slots below i already hold theirs, so
    // swapping into place converges. An item no slot shows stays in the inventory,
    // and one the player does not hold is not taken from anybody.
    for (unsigned i = 0; i < SLOTS; ++i) {
        CItem* item = GetSelectedItem(i);
        // If the player holds A, B and the slots show B, A, moving B to 0 swaps A into 1, and the
        // next round finds nothing to do.
        if (item && player->GetItem(i) != item)
            player->MoveItem(item, i);
    }
}

void CItemSlotsBar::Show()
{
    if (!mWindow)
        return;
    UpdatePosition();
    UpdateKeyStrings();
    mWindow->SetVisible(true, true);
}

void CItemSlotsBar::Hide()
{
    if (mWindow)
        mWindow->SetVisible(false, true);
}

void CItemSlotsBar::SetSlotBackground(const std::string& path)
{
    for (CWindow* holder : mSlotBackgrounds)
        if (holder)
            holder->SetBackgroundImage(path);
}

void CItemSlotsBar::SetBarBackground(const std::string& path)
{
    if (mWindow)
        mWindow->SetBackgroundImage(path);
}

}  // namespace GUI
