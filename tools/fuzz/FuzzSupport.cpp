// What the fuzzed readers need of the game: the singleton cleaner that main owns.
#include "Utils/CSingletonCleaner.h"

namespace {
CSingletonCleaner gCleaner;
}

// The fuzzed effect parser reads effects only: the makers of bullet emitters and
// summoners (and the game objects behind them) stay out of these targets.
#include "Logic/Effects/EffectObjectKinds.h"

namespace Effects {
void RegisterEffectObjectKinds(CEffectManager&) {}
}  // namespace Effects
