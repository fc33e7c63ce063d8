#include "Logic/Loots/CLoot.h"

CLoot::CLoot(const std::wstring& uniqueId) : CPhysical(uniqueId)
{
}

void CLoot::HandleCollision(CPlayer*) {}
