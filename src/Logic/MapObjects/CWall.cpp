#include "Logic/MapObjects/CWall.h"

CWall::CWall(const std::wstring& uniqueId) : CPhysical(uniqueId)
{
}
