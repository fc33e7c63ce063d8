#include "Logic/Effects/CEffectHandle.h"

#include "Logic/Effects/CEffectManager.h"

void CEffectHandle::Serialize(std::ostream& out, int indent)
{
    CEffectManager::GetSingleton()->Serialize(mOffset, out, indent);
}

std::string CEffectHandle::SerializeConsoleFriendly()
{
    return CEffectManager::GetSingleton()->SerializeConsoleFriendly(mOffset);
}
