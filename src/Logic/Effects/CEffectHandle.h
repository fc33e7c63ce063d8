// One loaded effect, named by the offset of its first node in the effect
// manager's array. Made by CEffectManager::LoadEffect and owned by whatever
// loaded it; the nodes stay with the manager. Forwards applying, performing
// at a place and writing out to the manager.
#pragma once

#include "ResourceManager/IResource.h"
#include "Utils/Memory/RefCntPtr.h"

#include <SFML/System/Vector2.hpp>
#include <ostream>
#include <string>

class CEffectSource;
class CExecutionContext;
class CPhysical;

class CEffectHandle : public System::Resource::IResource
{
public:
    explicit CEffectHandle(int offset) : mOffset(offset) {}

    std::string GetType() override { return "CEffect"; }
    // Handles are never loaded through the resource cache.
    bool Load(System::Resource::ResourceParams&) override { return true; }
    void Drop() override { delete this; }

    int GetOffset() const { return mOffset; }

    // For an instant: lasting parts still go into the target's container.
    void Apply(CPhysical* target, Memory::RefCntPtr<CEffectSource> source,
               Memory::RefCntPtr<CExecutionContext> context);
    // For good: lasting parts stay until removed by source or their focus ends.
    void ApplyPermanent(CPhysical* target, Memory::RefCntPtr<CEffectSource> source,
                        Memory::RefCntPtr<CExecutionContext> context);
    void PerformAt(const sf::Vector2f& position, Memory::RefCntPtr<CEffectSource> source,
                   Memory::RefCntPtr<CExecutionContext> context);

    void Serialize(std::ostream& out, int indent);
    std::string SerializeConsoleFriendly();

private:
    int mOffset;
};
