// The idle second the composite combat schemes begin with: while the actor's
// movement scheme is idling and has run at most a second, it goes on idling.
#pragma once

class CActorAIData;
class CAIScheme;

namespace CombatIdle {

// True when the step was spent idling; otherwise the actor stops and the caller decides.
bool Run(CActorAIData* ai, CAIScheme* idleMovement, float dt);

}  // namespace CombatIdle
