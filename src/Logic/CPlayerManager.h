// The players of the running game by number. For now there are none; players
// come with the game objects.
#pragma once

#include "Utils/CSingleton.h"

class CPlayer;

class CPlayerManager : public CSingleton<CPlayerManager>
{
public:
    CPlayerManager();

    CPlayer* GetPlayerByNumber(int number);
    void MovePlayersToFirstPlayer();
    // Experience from a kill, shared evenly among the players; with none
    // registered it goes nowhere.
    void XPGained(float amount, bool ignoreSkillPoints, bool silent);
};
