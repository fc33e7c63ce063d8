#include "Logic/CActor.h"

CActor::CActor(const std::wstring& uniqueId) : CPhysical(uniqueId)
{
    mShadowWanted = true;
}
