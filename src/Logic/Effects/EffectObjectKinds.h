// The objects effects hold that other parts of the rules define: bullet
// emitters, summoners and target choosers, told to the effect manager as it
// is made. A new kind is one more line in EffectObjectKinds.cpp.
#pragma once

class CEffectManager;

namespace Effects {

// Called by the effect manager's constructor; it only registers with the manager given.
void RegisterEffectObjectKinds(CEffectManager& manager);

}  // namespace Effects
