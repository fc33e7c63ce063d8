/*
 * Decides by a random draw whether loot drops, raising the chance after each miss.
 */
#include "Logic/Loots/CLootManager.h"

#include "Logic/Loots/CLoot.h"
#include "Map/CRandomMapGenerator.h"
#include "Utils/CRand.h"

#include <cstdlib>

float CLootManager::msDropChance = 0.0f;
int CLootManager::msDropCalls = 0;

CPhysical* CLootManager::DropLootAt(const sf::Vector2f& position)
{
    ++msDropCalls;
    CRand::GetSingleton();
    const float r = static_cast<float>(rand()) * (1.0f / 2147483648.0f) * DRAW_RANGE;
    // After 50 misses the chance is 0.1 against draws up to 1.1; at zero it cannot win.
    if (!(msDropChance > r)) {
        msDropChance += CHANCE_STEP;
        return nullptr;
    }
    // Reset even if the generator then returns null.
    msDropChance = 0.0f;
    CLoot* loot = CRandomMapGenerator::GetSingleton()->GenerateNextLoot(0.0f, position);
    if (loot)
        loot->SetPosition(position);
    return loot;
}
