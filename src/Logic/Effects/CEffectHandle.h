// One loaded effect, named by the offset of its first node in the effect
// manager's array. Made by CEffectManager::LoadEffect and owned by whatever
// loaded it; the nodes stay with the manager. So far it writes the effect
// out; applying it comes with effect application.
#pragma once

#include "ResourceManager/IResource.h"

#include <ostream>
#include <string>

class CEffectHandle : public System::Resource::IResource
{
public:
    explicit CEffectHandle(int offset) : mOffset(offset) {}

    std::string GetType() override { return "CEffect"; }
    // Handles are never loaded through the resource cache.
    bool Load(System::Resource::ResourceParams&) override { return true; }
    void Drop() override { delete this; }

    int GetOffset() const { return mOffset; }
    void Serialize(std::ostream& out, int indent);
    std::string SerializeConsoleFriendly();

private:
    int mOffset;
};
