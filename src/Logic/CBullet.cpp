#include "Logic/CBullet.h"

CBullet::CBullet(const std::wstring& uniqueId) : CPhysical(uniqueId)
{
}

void CBullet::HandleCollision(CPhysical*) {}
