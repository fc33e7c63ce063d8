// Turns traced monsters into bosses when a player comes near. Only the face
// the game objects and save games use exists yet; nothing traces a boss
// until the AI subsystem brings the traces and the fight.
#pragma once

#include "Utils/CSingleton.h"

#include <string>

class CEnemy;

class CBossManager : public CSingleton<CBossManager>
{
public:
    CBossManager();
    ~CBossManager() override;

    // Ends the fight when the dying enemy is the current boss.
    void EnemyDied(CEnemy* enemy);
    // One "set-boss ..." console line per traced boss, for save games.
    std::string SerializeLivingBosses();
};
