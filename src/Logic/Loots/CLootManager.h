// Decides whether a dying monster drops loot. So far no monster drops any:
// the drop chance and the loot choice come with the loot subsystem. Has no
// instance.
#pragma once

#include <SFML/System/Vector2.hpp>

class CPhysical;

class CLootManager
{
public:
    // The new loot, or null.
    static CPhysical* DropLootAt(const sf::Vector2<float>& position);
    // Calls so far, for tests of the callers.
    static int GetDropCalls() { return msDropCalls; }
    static void ResetDropCalls() { msDropCalls = 0; }

private:
    static int msDropCalls;
};
