// One named behaviour shared by every actor that uses it; it keeps nothing
// per actor and works on the data block it is handed. Owned for the whole run
// by CAISchemeManager.
#pragma once

#include "Utils/Memory/CSafePtr.h"

#include <string>

class CActorAI;
class CActorAIData;
class CAISchemeManager;

class CAIScheme
{
public:
    virtual ~CAIScheme();
    virtual void RegisterAI(Memory::CSafePtr<CActorAI> ai);
    virtual void UnregisterAI(Memory::CSafePtr<CActorAI> ai);
    virtual void Update(float) {}
    virtual void UpdateAI(CActorAIData* ai, float dt) = 0;
    virtual std::string GetName() const = 0;
    // Called once all schemes are registered; composite schemes find their parts here.
    virtual void Init(CAISchemeManager& manager) = 0;
};
