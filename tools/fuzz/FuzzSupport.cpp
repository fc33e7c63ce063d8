// What the fuzzed readers need of the game: the singleton cleaner that main owns.
#include "Utils/CSingletonCleaner.h"

namespace {
CSingletonCleaner gCleaner;
}
