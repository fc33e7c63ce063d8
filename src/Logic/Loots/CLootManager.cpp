#include "Logic/Loots/CLootManager.h"

int CLootManager::msDropCalls = 0;

CPhysical* CLootManager::DropLootAt(const sf::Vector2<float>&)
{
    ++msDropCalls;
    return nullptr;
}
