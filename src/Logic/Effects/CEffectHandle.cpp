/*
 * Passes each call on to the CEffectManager singleton with the stored offset, so a handle holds no
 * effect data and works only while the manager keeps the nodes at that offset. No focus object is
 * handed over.
 */
#include "Logic/Effects/CEffectHandle.h"

#include "Logic/Effects/CEffectManager.h"

#include <limits>

void CEffectHandle::Apply(CPhysical* target, Memory::RefCntPtr<CEffectSource> source,
                          Memory::RefCntPtr<CExecutionContext> context)
{
    // NaN marks an instant; it never equals itself, so it has to be recognised with isnan and not
    // by comparison.
    CEffectManager::GetSingleton()->Apply(target, mOffset, std::numeric_limits<float>::quiet_NaN(), source, context,
                                          nullptr);
}

void CEffectHandle::ApplyPermanent(CPhysical* target, Memory::RefCntPtr<CEffectSource> source,
                                   Memory::RefCntPtr<CExecutionContext> context)
{
    // Infinity lies beyond any number of seconds, so no countdown can use it up.
    CEffectManager::GetSingleton()->Apply(target, mOffset, std::numeric_limits<float>::infinity(), source, context,
                                          nullptr);
}

void CEffectHandle::PerformAt(const sf::Vector2f& position, Memory::RefCntPtr<CEffectSource> source,
                              Memory::RefCntPtr<CExecutionContext> context)
{
    CEffectManager::GetSingleton()->PerformAt(position, mOffset, source, context, nullptr);
}

void CEffectHandle::Serialize(std::ostream& out, int indent)
{
    CEffectManager::GetSingleton()->Serialize(mOffset, out, indent);
}

std::string CEffectHandle::SerializeConsoleFriendly()
{
    return CEffectManager::GetSingleton()->SerializeConsoleFriendly(mOffset);
}
