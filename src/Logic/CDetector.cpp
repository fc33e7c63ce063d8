#include "Logic/CDetector.h"

CDetector::CDetector(const std::wstring& uniqueId) : CPhysical(uniqueId)
{
}
