#include "Logic/MapObjects/CObstacle.h"

CObstacle::CObstacle(const std::wstring& uniqueId) : CPhysical(uniqueId)
{
}
