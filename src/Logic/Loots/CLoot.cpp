/*
 * Gives loot to the player who touches it, by one of two paths chosen by whether it holds an item.
 * With an item it only opens the player's chooser, and the option handler completes the pickup
 * later. Without one it applies its effect at once and marks itself for deletion.
 */
#include "Logic/Loots/CLoot.h"

#include "Audio/CAudioManager.h"
#include "GUI/CInGameOptionChooser.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Logic/CPlayer.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Loots/CItem.h"
#include "Logic/Loots/CLootItemOptionHandler.h"
#include "Logic/Loots/SLootTemplate.h"
#include "Logic/Stats/CStats.h"

CLoot::CLoot(const std::wstring& uniqueId) : CPhysical(uniqueId), mDescription(nullptr)
{
    SetZIndex(LOOT_Z_INDEX);
    SetCategory(PHYSICAL_LOOT);
}

CLoot::~CLoot()
{
    // The handler may outlive the loot in its chooser; its link to the loot reads null then.
    if (mHandler && mHandler->mChooser)
        mHandler->mChooser->Hide();
}

void CLoot::SetAbility(const std::string& ability)
{
    if (ability.empty()) {
        mItem.reset();
        return;
    }
    // Replacing the pointer also frees an item set earlier, so the loot holds one weapon at most.
    mItem.reset(new CItem());
    mItem->SetAbility(ability);
}

void CLoot::HandleCollision(CPlayer* player)
{
    if (!player)
        return;
    if (mItem) {
        CInGameOptionChooser* chooser = CInGameOptionChooser::ForPlayer(player);
        if (!chooser)
            return;
        // Made once and kept: after the item is gone, the handler is what still marks this loot as
        // a weapon.
        if (!mHandler)
            mHandler = new CLootItemOptionHandler(this, CLootItemOptionHandler::TitleFor(mItem->GetAbility()));
        chooser->SetOptionHandler(mHandler.Get());
        chooser->Show();
        return;
    }
    // A weapon already taken (a handler but no item) waits for its deletion:
    // it is no potion to pick up again.
    if (mHandler)
        return;
    // Tested before the effect, sound and message, so a refused potion leaves no trace and can be
    // touched again.
    if (!WouldRefill(player))
        return;
    if (mDescription && mDescription->mEffect)
        mDescription->mEffect->Apply(player, Memory::RefCntPtr<CEffectSource>(), Memory::RefCntPtr<CExecutionContext>());
    Audio::CAudioManager::GetSingleton()->PlaySound("data/sounds/pickup.ogg", GetPosition());
    if (mDescription && !mDescription->mName.empty())
        CMessageSystem::GetSingleton()->AddMessage(
            CLocalizator::GetSingleton()->GetTextf("MSG_LOOT_TAKEN", mDescription->mName.c_str()).c_str());
    MarkForDelete();
}

bool CLoot::WouldRefill(CPlayer* player) const
{
    if (!mDescription)
        return true;
    const CStats* stats = player->GetStats();
    switch (mDescription->mRestores) {
    // Strictly below the current maximum: 99 of 100 takes the potion, 100 of 100 leaves it.
    case SLootTemplate::RESTORES_HP: return stats->GetHP() < stats->GetCurrAspects()[aMaxHP];
    case SLootTemplate::RESTORES_MANA: return stats->GetMana() < stats->GetCurrAspects()[aMaxMana];
    default: return true;
    }
}
