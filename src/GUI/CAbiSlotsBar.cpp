#include "GUI/CAbiSlotsBar.h"

#include "CGameOptions.h"
#include "GUI/CAbilitySlot.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/SlotHolders.h"
#include "Input/CPlayerController.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"

namespace GUI {

namespace {

const unsigned int kBarLayer = 22;
// The slot's icon a layer in front of its scroll (21), level with the key
// name's area, whose text draws one in front again: order within a layer
// does not last once a drawable before them leaves it.
const unsigned int kSlotLayer = 20;

}  // namespace

CAbiSlotsBar::CAbiSlotsBar() : mPlayer(0), mBar(nullptr), mSlotWindows(), mKeyTexts(), mSlots() {}

void CAbiSlotsBar::Init(unsigned player)
{
    mPlayer = player;
    mBar = CRoot::GetSingleton()->CreateWindow("pl" + std::to_string(player) + "-abi-bar", true, kBarLayer);
    mBar->SetBackgroundImage("data/GUI/abilities-holder.png");
    UpdatePosition();
    for (unsigned k = 0; k < SLOTS; ++k) {
        mSlotWindows[k] = CreateSlotHolder(mBar, k, mKeyTexts[k]);
        mSlotWindows[k]->SetPosition(6.0f + 30.0f * static_cast<float>(k), 10.0f, 28.0f, 80.0f);
        mSlots[k] = mSlotWindows[k]->CreateAbilitySlot("slot", true, kSlotLayer);
        mSlots[k]->SetPlayerNumber(player);
        mSlots[k]->SetPosition(0.0f, 0.0f, 100.0f, 100.0f);
        // The icon keeps to the top and the key name to the strip below it,
        // so a long name ("Num+") never covers the picture.
        mSlots[k]->SetIconArea(sf::FloatRect(16.0f, 3.0f, 68.0f, 69.0f));
        mKeyTexts[k]->SetPosition(3.0f, 72.0f, 94.0f, 26.0f);
        mKeyTexts[k]->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), 12.0f, GU_PIXELS);
        mKeyTexts[k]->SetCenter(true);
        mKeyTexts[k]->SetColor(sf::Color(60, 35, 15));  // ink on the scroll's paper
    }
    UpdateKeyStrings();
    mBar->SetVisible(false, true);
}

void CAbiSlotsBar::Show()
{
    if (!mBar)
        return;
    UpdatePosition();
    UpdateKeyStrings();
    mBar->SetVisible(true, true);
}

void CAbiSlotsBar::Hide()
{
    if (mBar)
        mBar->SetVisible(false, true);
}

void CAbiSlotsBar::UpdatePosition()
{
    if (!mBar)
        return;
    const CGameOptions* options = CGameOptions::GetSingleton();
    const float w = static_cast<float>(options->mWidth), h = static_cast<float>(options->mHeight);
    // Either side of the compass at the bottom centre, whatever the width.
    const float x = mPlayer == 0 ? w * 0.5f - 220.0f : w * 0.5f + 40.0f;
    mBar->SetPosition(x, h - 60.0f, 180.0f, 60.0f, GU_PIXELS);
}

void CAbiSlotsBar::UpdateKeyStrings()
{
    // The keys that use the slots, not the item keys of the same number.
    if (mBar)
        ShowSlotKeys(mPlayer, "Slot-", mKeyTexts, SLOTS);
}

void CAbiSlotsBar::UpdatePlayerData()
{
    CPlayer* player = CPlayerManager::GetSingleton()->GetPlayerByNumber(static_cast<int>(mPlayer));
    CPlayerController* controller = player ? player->GetPlayerController() : nullptr;
    if (!controller || !mBar)
        return;
    const std::vector<SAbilityInstance>& owned = player->GetAbilityPerformer().GetInstances();
    for (unsigned k = 0; k < SLOTS; ++k) {
        int index = -1;
        const CAbility* ability = mSlots[k]->GetAbility();
        for (size_t i = 0; ability && index < 0 && i < owned.size(); ++i)
            if (owned[i].mAbility == ability)
                index = static_cast<int>(i);
        controller->SetSlotIndex(k, index);
    }
}

void CAbiSlotsBar::SetSlotAbility(unsigned slot, CAbility* ability)
{
    if (!mBar)
        return;
    if (slot < SLOTS)
        mSlots[slot]->SetSelectedAbility(ability);
    UpdatePlayerData();
}

CAbility* CAbiSlotsBar::GetSelectedAbility(unsigned slot) const
{
    return slot < SLOTS && mSlots[slot] ? mSlots[slot]->GetAbility() : nullptr;
}

void CAbiSlotsBar::SetSlotBackground(const std::string& image)
{
    for (CWindow* window : mSlotWindows)
        if (window)
            window->SetBackgroundImage(image);
}

void CAbiSlotsBar::SetBarBackground(const std::string& image)
{
    if (mBar)
        mBar->SetBackgroundImage(image);
}

}  // namespace GUI
