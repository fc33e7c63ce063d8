// Template of hooks, the invisible holders of effects placed in maps: the
// template's effect goes on every hook it makes for good. Owned by the
// resource cache.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"

#include <string>

class CEffectHandle;

class CHookTemplate : public CPhysicalTemplate
{
public:
    static constexpr int EDITOR_LAYER = 40;

    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CHookTemplate"; }
    bool Load(CXml& xml) override;
    // Always unnamed; the hook does not record its template.
    CPhysical* Create(const std::wstring& id) override;
    void PrepareEditorPreviewer(CDisplayable* displayable) override;
    bool CoreMapObject() const override { return true; }

    CEffectHandle* GetEffect() const { return mEffect; }

private:
    // Not owned; the effect's nodes stay with the effect manager.
    CEffectHandle* mEffect = nullptr;
};
