#include "Logic/MapObjects/CObstacle.h"

CObstacle::CObstacle(const std::wstring& uniqueId) : CPhysical(uniqueId), mDestroyed(false)
{
}

void CObstacle::Kill()
{
    mDestroyed = true;
    MarkForDelete();
}

void CObstacle::HandleCollisionWithPlayer(CPlayer*) {}
