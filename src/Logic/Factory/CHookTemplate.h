// Template of hooks, the holders of effects placed in maps. So far it only accepts files of its own kind.
#pragma once

#include "Logic/MapObjects/CHook.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Factory/CPhysicalTemplate.h"

#include <string>

class CHookTemplate : public CPhysicalTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CHookTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "hook") && CPhysicalTemplate::Load(xml); }
    // The kind's own contents are not read yet: a bare object of its category.
    CPhysical* Create(const std::wstring& id) override
    {
        CPhysical* made = CPhysicalManager::GetSingleton()->CreateHook(id);
        made->SetCategory(PHYSICAL_HOOK);
        made->SetTemplate(this);
        return made;
    }
    bool CoreMapObject() const override { return true; }
};
