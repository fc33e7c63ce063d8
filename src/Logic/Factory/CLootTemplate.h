// Template of loot. So far it only accepts files of its own kind.
#pragma once

#include "Logic/Loots/CLoot.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Factory/CPhysicalTemplate.h"

#include <string>

class CLootTemplate : public CPhysicalTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CLootTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "loot") && CPhysicalTemplate::Load(xml); }
    // The kind's own contents are not read yet: a bare object of its category.
    CPhysical* Create(const std::wstring& id) override
    {
        CPhysical* made = CPhysicalManager::GetSingleton()->CreateLoot(id);
        made->SetCategory(PHYSICAL_LOOT);
        made->SetTemplate(this);
        return made;
    }
    bool CoreMapObject() const override { return false; }
};
