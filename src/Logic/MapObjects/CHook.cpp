#include "Logic/MapObjects/CHook.h"

CHook::CHook(const std::wstring& uniqueId) : CPhysical(uniqueId)
{
}
