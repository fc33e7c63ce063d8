#include "Logic/Boss/CBossManager.h"

#include <cstdio>

CBossManager::CBossManager()
{
    fprintf(stderr, "CBossManager::CBossManager()\n");
}

CBossManager::~CBossManager()
{
    fprintf(stderr, "CBossManager::~CBossManager()\n");
}

void CBossManager::EnemyDied(CEnemy*) {}

std::string CBossManager::SerializeLivingBosses()
{
    return std::string();
}
