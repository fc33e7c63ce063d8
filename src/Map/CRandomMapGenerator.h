// The random map generator. So far only the least form of its loot choice,
// which monster drops and chests use: one of a few loot templates, and for a
// weapon one of a few abilities; the weighted choice by level and drop rate
// comes with the generator. A singleton.
#pragma once

#include "Utils/CSingleton.h"

#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

class CLoot;

class CRandomMapGenerator : public CSingleton<CRandomMapGenerator>
{
public:
    CRandomMapGenerator();

    // A new unnamed loot, not yet placed, or null when no template is chosen.
    CLoot* GenerateNextLoot(float weaponBonus, const sf::Vector2f& position);

    // The loot templates and weapon abilities to choose from.
    void SetLootFiles(const std::vector<std::string>& files) { mLootFiles = files; }
    void SetWeaponAbilities(const std::vector<std::string>& files) { mWeaponAbilities = files; }

private:
    std::vector<std::string> mLootFiles;
    std::vector<std::string> mWeaponAbilities;
};
