// Process-wide game switches set from the command line.
#pragma once

class QuorlUtils
{
public:
    // The special mode of -zephrin: the "zephrin-mode" script runs at every new game.
    static bool isGameInZephrinMode;
};
