// The description of one random level: filled by the map manager's next-level
// step and by the console, read (as a copy) by the random map generator.
#pragma once

#include <string>

struct SRandomMapDesc
{
    std::string partsSet;
    unsigned int sizeX = 0;
    unsigned int sizeY = 0;
    // Share of the map left as rock, in percent.
    float obstaclesPercent = 0.0f;
    unsigned int lairsCount = 0;
    unsigned int monstersCount = 0;
    unsigned int lootsCount = 0;
    // Carried along for the map; the generator does not read them.
    unsigned int maxLivingMonsters = 0;
    unsigned int maxMonsters = 0;
    unsigned int mapLevel = 0;
    std::string nextMap = "@RANDOM";
    // Monsters and lairs keep more than this many fields from the entry.
    float safeDistance = 0.0f;
    // Chance in percent that a tunnel is 2 fields wide instead of 3.
    float narrowPercent = 0.0f;
    // 0 ordinary level, 1 boss arena with an exit, 2 final boss arena.
    int bossMode = 0;
};
