#include "Map/CRandomMapGenerator.h"

#include "Logic/Factory/CPhysicalTemplate.h"
#include "Logic/Loots/CLoot.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CRand.h"

#include <cstdint>
#include <cstdlib>

CRandomMapGenerator::CRandomMapGenerator()
    : mLootFiles{"data/loots/health-potion.xml", "data/loots/mana-potion.xml", "data/loots/sword.xml",
                 "data/loots/staff.xml"},
      mWeaponAbilities{"data/abilities/hero/firebolt.xml", "data/abilities/hero/lightning.xml",
                       "data/abilities/hero/fire-nova.xml"}
{
}

CLoot* CRandomMapGenerator::GenerateNextLoot(float, const sf::Vector2f&)
{
    if (mLootFiles.empty())
        return nullptr;
    CRand::GetSingleton();
    const std::string& file = mLootFiles[static_cast<uint32_t>(rand()) % mLootFiles.size()];
    CPhysicalTemplate* tmpl = System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(file);
    CLoot* loot = tmpl ? dynamic_cast<CLoot*>(tmpl->Create(L"")) : nullptr;
    if (loot && loot->GetGenre() == L"weapon" && !mWeaponAbilities.empty())
        loot->SetAbility(mWeaponAbilities[static_cast<uint32_t>(rand()) % mWeaponAbilities.size()]);
    return loot;
}
