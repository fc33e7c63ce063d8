#include "Logic/MapObjects/CDynamicRegion.h"

CDynamicRegion::CDynamicRegion(const std::wstring& uniqueId) : CPhysical(uniqueId)
{
}

void CDynamicRegion::Trigger(CPlayer*) {}
