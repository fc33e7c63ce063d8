#include "Logic/MapObjects/CDoor.h"

CDoor::CDoor(const std::wstring& uniqueId) : CPhysical(uniqueId), mState(dsClosed)
{
}
