#include "Logic/CPlayerManager.h"

#include <cstdio>

CPlayerManager::CPlayerManager()
{
    fprintf(stderr, "CPlayerManager::CPlayerManager()\n");
}

CPlayer* CPlayerManager::GetPlayerByNumber(int)
{
    return nullptr;
}

void CPlayerManager::MovePlayersToFirstPlayer() {}

void CPlayerManager::XPGained(float, bool, bool) {}
