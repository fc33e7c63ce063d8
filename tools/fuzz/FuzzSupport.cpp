// What the fuzzed readers need of the game: the mod directory (left empty) and
// the singleton cleaner that main owns.
#include "CGameOptions.h"
#include "Utils/CSingletonCleaner.h"

std::string CGameOptions::mModDir;

namespace {
CSingletonCleaner gCleaner;
}
