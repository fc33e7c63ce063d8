// Monsters and players for the AI tests: a monster with speed, turn speed and
// a collision radius, players registered by number, all gone after the test.
#pragma once

#include "Logic/AI/CActorAI.h"
#include "Logic/CEnemy.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Stats/EAspect.h"

#include <string>

inline CEnemy* MakeMonster(sf::Vector2f at, float radius = 0.4f, float speed = 2.0f)
{
    CEnemy* enemy = CPhysicalManager::GetSingleton()->CreateEnemy(L"");
    enemy->SetCategory(PHYSICAL_MONSTER);
    enemy->SetBoundingCircle(radius);
    enemy->GetStats()->SetBaseAspect(aSpeed, speed);
    enemy->GetStats()->SetBaseAspect(aTurnSpeed, 720.0f);
    enemy->SetPosition(at, true);
    return enemy;
}

inline CPlayer* MakePlayer(unsigned n, sf::Vector2f at)
{
    CPlayer* player = CPhysicalManager::GetSingleton()->CreatePlayer(L"player" + std::to_wstring(n));
    player->SetCategory(PHYSICAL_PLAYER);
    player->SetBoundingCircle(0.4f);
    player->SetPosition(at, true);
    CPlayerManager::GetSingleton()->RegisterPlayer(player, n);
    return player;
}

inline void ForgetPlayers()
{
    CPlayerManager::GetSingleton()->UnregisterPlayer(0);
    CPlayerManager::GetSingleton()->UnregisterPlayer(1);
}

inline CActorAI* AIOf(CEnemy* enemy) { return dynamic_cast<CActorAI*>(enemy->GetController()); }

// One logic step of the monster, its velocity applied as the world would.
inline void Step(CEnemy* enemy, float dt)
{
    enemy->Update(dt);
    enemy->SetPosition(enemy->GetPosition() + enemy->GetVelocity() * dt, false);
}
