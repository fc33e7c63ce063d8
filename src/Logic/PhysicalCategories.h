// The category bits that classify every game object, the named masks over them
// (filters) and the comma-separated text form of a mask that data files, save
// games and console commands use. Plain tables, owned by nobody.
#pragma once

#include <string>

typedef int physCategory;

enum : physCategory
{
    PHYSICAL_NONE = 0,
    PHYSICAL_DETECTOR = 1,
    PHYSICAL_PLAYER = 2,
    PHYSICAL_MONSTER = 4,
    PHYSICAL_NPC = 8,
    PHYSICAL_BULLET = 16,
    PHYSICAL_LAIR = 32,
    PHYSICAL_WALL = 64,
    PHYSICAL_LOOT = 128,
    PHYSICAL_DOOR = 256,
    PHYSICAL_TRAP = 512,
    PHYSICAL_REGION = 1024,
    PHYSICAL_OBSTACLE = 2048,
    PHYSICAL_HOOK = 4096
};

// Named filters.
enum : int
{
    PHYSICAL_HOSTILES = PHYSICAL_MONSTER | PHYSICAL_LAIR,
    PHYSICAL_FRIENDLY = PHYSICAL_PLAYER | PHYSICAL_NPC,
    PHYSICAL_ACTORS = PHYSICAL_PLAYER | PHYSICAL_MONSTER | PHYSICAL_NPC | PHYSICAL_LAIR,
    PHYSICAL_STATIC = PHYSICAL_BULLET | PHYSICAL_WALL | PHYSICAL_LOOT | PHYSICAL_DOOR | PHYSICAL_HOOK,
    PHYSICAL_MOVING = PHYSICAL_DETECTOR | PHYSICAL_PLAYER | PHYSICAL_MONSTER | PHYSICAL_NPC | PHYSICAL_BULLET,
    PHYSICAL_NONMOVING = PHYSICAL_LAIR | PHYSICAL_WALL | PHYSICAL_LOOT | PHYSICAL_DOOR | PHYSICAL_HOOK,
    PHYSICAL_PATHBLOCKER = PHYSICAL_WALL | PHYSICAL_DOOR | PHYSICAL_OBSTACLE,
    PHYSICAL_DESTRUCTIBLE = PHYSICAL_PLAYER | PHYSICAL_MONSTER | PHYSICAL_NPC | PHYSICAL_LAIR | PHYSICAL_OBSTACLE,
    PHYSICAL_FILTER_NONE = 0
};

const int CATEGORIES_COUNT = 13;
const int FILTERS_COUNT = 9;

// In bit order.
extern const physCategory Categories[CATEGORIES_COUNT];
extern const char* const CategoryNames[CATEGORIES_COUNT];
// In the order the writer tries them.
extern const int Filters[FILTERS_COUNT];
extern const char* const FilterNames[FILTERS_COUNT];

// Category and filter names separated by ","; a piece that is neither is
// warned about on standard error and skipped.
int ParsePhysicalFilter(const std::string& text, const std::string& where = std::string());
// Filters first, then the single categories left over; 0 gives "".
std::string SerializePhysicalFilter(int mask);
