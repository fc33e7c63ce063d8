// The states of a particle system: what the manager steps and draws.
#pragma once

namespace part {
namespace State {

enum SystemState
{
    EMITTING = 0,  // the emitter revives dead particles
    HIDDEN = 1,    // neither stepped nor drawn
    HELD = 2,      // drawn, not stepped
    FADING = 3,    // emission over: the live particles run out
    DEAD = 4       // the manager deletes the system
};

}  // namespace State
}  // namespace part
