// The collision pass, run once per logic step after every object's update:
// pairs from the scene index's quad-tree nodes (each node against itself and
// its ancestors), the game's reaction to each contact, the push apart, and
// the bounds every moving object is held in. Keeps no state between steps.
#pragma once

#include "Utils/Rect.h"

#include <SFML/System/Vector2.hpp>

class CPhysical;

namespace Collisions {

void CheckAllCollisions();
// Orders the pair by category, tests it and reacts to a real overlap.
void CheckCollision(CPhysical* a, CPhysical* b);
bool NeedToCheckCollision(CPhysical* first, CPhysical* second);
// Runs the reaction; allow says whether the two are then pushed apart.
void LogicalResponse(CPhysical* first, CPhysical* second, bool& allow);
// The push points from the first object into the second.
void PhysicalResponse(CPhysical* first, CPhysical* second, const sf::Vector2f& push);

// Where the players must stay on screen: fills the view (map units) and
// answers true while the players are to be held in it. The default (also
// for null) asks the camera whether it trails the players.
typedef bool (*PlayersViewSource)(Rect<float>& view);
void SetPlayersViewSource(PlayersViewSource source);
PlayersViewSource GetPlayersViewSource();

}  // namespace Collisions
