#include "Logic/CDetector.h"

CDetector::CDetector(const std::wstring& uniqueId) : CPhysical(uniqueId)
{
}

void CDetector::HandleCollision(CPhysical*) {}
