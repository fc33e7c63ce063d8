#include "Logic/CEnemy.h"

#include "Logic/AI/CActorAI.h"
#include "Logic/Boss/CBossManager.h"
#include "Logic/CBestiary.h"
#include "Logic/Loots/CLootManager.h"

CEnemy::CEnemy(const std::wstring& uniqueId) : CActor(uniqueId)
{
    SetController(std::make_unique<CActorAI>(this));
}

void CEnemy::Update(float dt)
{
    if (mController)
        mController->Update(dt);
    CActor::Update(dt);
}

void CEnemy::Kill()
{
    // Without a death animation the first death leaves no dying state behind,
    // so the kill itself is what keeps a second one from dropping loot again.
    if (mActorState != asDying && !mKilled)
        CLootManager::DropLootAt(mPosition);
    CBossManager::GetSingleton()->EnemyDied(this);
    CBestiary::GetSingleton()->EnableMonster(this);
    CActor::Kill();
}
