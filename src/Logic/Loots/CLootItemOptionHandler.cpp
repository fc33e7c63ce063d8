/*
 * Keeps the offer of a weapon up to date and carries out the player's choice. Update hides the
 * chooser when the loot or player is gone or too far apart, and otherwise refreshes its texts.
 * OptionSelected moves the item to the player and then kills the loot. An option's number is also
 * its inventory slot, so the order of the list must not change.
 */
#include "Logic/Loots/CLootItemOptionHandler.h"

#include "Audio/CAudioManager.h"
#include "GUI/CInGameOptionChooser.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/CPlayer.h"
#include "Logic/Loots/CItem.h"
#include "Logic/Loots/CLoot.h"
#include "Rendering/Effects/CGraphicalEffects.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/Maths.h"
#include "Utils/StringUtils.h"

#include <cmath>

namespace {

// Indexed by slot, so it needs an entry for each of the SLOT_COUNT slots.
const char* const kSlotNames[] = {"A weapon", "B weapon", "C weapon", "D weapon"};

}  // namespace

CLootItemOptionHandler::CLootItemOptionHandler(CLoot* loot, const std::string& title) : mLoot(loot), mTitle(title) {}

// The downcast needs no check because the constructor accepts only a CLoot; a null link stays
// null.
CLoot* CLootItemOptionHandler::Loot() const { return static_cast<CLoot*>(static_cast<CPhysical*>(mLoot)); }

std::string CLootItemOptionHandler::FileStem(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The first dot ends the stem: "a/b/fire.big.xml" gives "fire", and a name without a dot is
    // kept whole.
    return name.substr(0, name.find('.'));
}

std::string CLootItemOptionHandler::ItemName(const std::string& ability)
{
    const CAbility* known = ability.empty() ? nullptr : System::Resource::CResourceManager::GetSingleton()->GetAbility(ability);
    if (!known || known->GetName().empty())
        return FileStem(ability);
    return StringUtils::ConvertToUTF8(known->GetName());
}

std::string CLootItemOptionHandler::TitleFor(const std::string& ability)
{
    return "Pickup a " + ItemName(ability) + "?";
}

std::vector<std::string> CLootItemOptionHandler::OptionsFor(const CPlayer* player)
{
    std::vector<std::string> options;
    for (unsigned long slot = 0; slot < SLOT_COUNT; ++slot) {
        const CItem* held = player ? player->GetItem(slot) : nullptr;
        options.push_back(held ? "swap with " + ItemName(held->GetAbility()) : std::string("take as ") + kSlotNames[slot]);
    }
    return options;
}

void CLootItemOptionHandler::Update(float)
{
    if (!mChooser)
        return;
    if (!mLoot || !mPlayer) {
        mChooser->Hide();
        return;
    }
    const sf::Vector2f d = mLoot->GetPosition() - mPlayer->GetPosition();
    // An offset of (0.5, 0.5) is about 0.707 away and keeps the chooser; (0.6, 0.4) is about 0.721
    // and hides it.
    if (std::sqrt(d.x * d.x + d.y * d.y) > MAX_DISTANCE) {
        mChooser->Hide();
        return;
    }
    mChooser->SetTitle(mTitle);
    // Rebuilt on each step, so the swap and take texts follow changes in the inventory.
    mChooser->SetOptions(OptionsFor(dynamic_cast<CPlayer*>(static_cast<CPhysical*>(mPlayer))));
}

void CLootItemOptionHandler::OptionSelected(unsigned long option)
{
    CPlayer* player = dynamic_cast<CPlayer*>(static_cast<CPhysical*>(mPlayer));
    CLoot* loot = Loot();
    // A loot already taken has no item left to give.
    if (option >= SLOT_COUNT || !loot || !player || !loot->GetItem() || loot->IsMarkedForDelete())
        return;
    // Copied before the release below, after which the loot has no item to ask for its ability.
    const std::string taken = loot->GetItem()->GetAbility();
    player->AddItem(loot->ReleaseItem(), option);
    SEffectParamSet effect = CGraphicalEffects::GetSingleton()->Prepare("magic-circle-4");
    CGraphicalEffects::GetSingleton()->ShowEffect(effect, player, nullptr);
    Audio::CAudioManager::GetSingleton()->PlaySound("data/sounds/reload.wav", player->GetPosition());
    // Named by the weapon taken: the loot's own name is the generic weapon's.
    const std::wstring name = StringUtils::ReinterpretFromUTF8(ItemName(taken));
    CMessageSystem::GetSingleton()->AddMessage(
        CLocalizator::GetSingleton()->GetTextf("MSG_LOOT_TAKEN", name.c_str()).c_str());
    loot->Kill();
}
