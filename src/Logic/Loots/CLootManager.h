// Whether a dying monster drops loot: a chance that grows with every monster
// that dropped nothing and starts again after a drop. No instance; the chance
// lasts for the whole run of the program.
#pragma once

#include <SFML/System/Vector2.hpp>

class CPhysical;

class CLootManager
{
public:
    static constexpr float CHANCE_STEP = 0.002f;
    static constexpr float DRAW_RANGE = 1.1f;

    // The new loot, placed at the position, or null.
    static CPhysical* DropLootAt(const sf::Vector2f& position);

    static float GetDropChance() { return msDropChance; }
    // For tests that need a known chance.
    static void SetDropChance(float chance) { msDropChance = chance; }
    // Calls so far, for tests of the callers.
    static int GetDropCalls() { return msDropCalls; }
    static void ResetDropCalls() { msDropCalls = 0; }

private:
    static float msDropChance;
    static int msDropCalls;
};
