// A hook: an invisible anchor in a map that carries effects, its template's
// permanently. Owned by CPhysicalManager; made by CHookTemplate.
#pragma once

#include "Logic/CPhysical.h"

#include <memory>

class CHook : public CPhysical
{
public:
    explicit CHook(const std::wstring& uniqueId);
    ~CHook() override;

    // Steps the effects it carries; the hook does not move.
    void Update(float step) override;
    CAppliedEffectContainer* GetAppliedEffectContainer() override { return mEffects.get(); }

private:
    std::unique_ptr<CAppliedEffectContainer> mEffects;
};
