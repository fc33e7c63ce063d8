/*
 * Converts category masks to text and back through two pairs of parallel tables. Parsing ORs
 * together the mask of each known name. Writing takes whole filters out of the mask first and then
 * names the single bits that remain.
 */
#include "Logic/PhysicalCategories.h"

#include "Utils/StringUtils.h"

#include <cstdio>

// Index i must mean the same category here and in CategoryNames, since both directions pair the
// tables by position.
const physCategory Categories[CATEGORIES_COUNT] = {
    PHYSICAL_DETECTOR, PHYSICAL_PLAYER, PHYSICAL_MONSTER, PHYSICAL_NPC,    PHYSICAL_BULLET,
    PHYSICAL_LAIR,     PHYSICAL_WALL,   PHYSICAL_LOOT,    PHYSICAL_DOOR,   PHYSICAL_TRAP,
    PHYSICAL_REGION,   PHYSICAL_OBSTACLE, PHYSICAL_HOOK,
};

const char* const CategoryNames[CATEGORIES_COUNT] = {
    "detector", "player", "monster", "npc",    "bullet",   "lair", "wall",
    "loot",     "door",   "trap",    "region", "obstacle", "hook",
};

// The order decides the text written: 46 (actors) becomes "hostiles,friendly", because hostiles
// takes 36 and friendly the remaining 10. Parsing that text gives 46 again.
const int Filters[FILTERS_COUNT] = {
    PHYSICAL_HOSTILES,  PHYSICAL_FRIENDLY,   PHYSICAL_ACTORS,       PHYSICAL_STATIC,      PHYSICAL_MOVING,
    PHYSICAL_NONMOVING, PHYSICAL_PATHBLOCKER, PHYSICAL_DESTRUCTIBLE, PHYSICAL_FILTER_NONE,
};

const char* const FilterNames[FILTERS_COUNT] = {
    "hostiles", "friendly", "actors", "static", "moving", "nonmoving", "pathblocker", "destructible", "none",
};

namespace {

// The mask a name stands for, or -1 for an unknown name.
int MaskOfName(const std::string& name)
{
    for (int i = 0; i < CATEGORIES_COUNT; ++i)
        if (name == CategoryNames[i])
            return Categories[i];
    for (int i = 0; i < FILTERS_COUNT; ++i)
        if (name == FilterNames[i])
            return Filters[i];
    // 0 cannot signal failure, since it is the valid mask of "none".
    return -1;
}

void Append(std::string& text, const char* name)
{
    if (!text.empty())
        text += ",";
    text += name;
}

}  // namespace

int ParsePhysicalFilter(const std::string& text, const std::string& where)
{
    int result = 0;
    for (const std::string& piece : StringUtils::Tokenize(text, ',')) {
        const int mask = MaskOfName(piece);
        if (mask < 0 && where.empty())
            fprintf(stderr, "WARNING: unrecognised physical filter: %s\n", piece.c_str());
        else if (mask < 0)
            fprintf(stderr, "WARNING: unrecognised physical filter: %s, in %s\n", piece.c_str(), where.c_str());
        else
            result |= mask;
    }
    return result;
}

std::string SerializePhysicalFilter(int mask)
{
    std::string text;
    int rest = mask;
    for (int i = 0; i < FILTERS_COUNT && rest != 0; ++i) {
        // A filter counts only if all its bits are still unwritten. The zero test keeps "none"
        // out, as an empty mask would match any rest.
        if (Filters[i] != 0 && (Filters[i] & rest) == Filters[i]) {
            Append(text, FilterNames[i]);
            rest &= ~Filters[i];
        }
    }
    for (int i = 0; i < CATEGORIES_COUNT && rest != 0; ++i) {
        if (rest & Categories[i]) {
            Append(text, CategoryNames[i]);
            rest &= ~Categories[i];
        }
    }
    return text;
}
