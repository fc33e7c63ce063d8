// Template of doors. So far it only accepts files of its own kind.
#pragma once

#include "Logic/MapObjects/CDoor.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Factory/CPhysicalTemplate.h"

#include <string>

class CDoorTemplate : public CPhysicalTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CDoorTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "door") && CPhysicalTemplate::Load(xml); }
    // The kind's own contents are not read yet: a bare object of its category.
    CPhysical* Create(const std::wstring& id) override
    {
        CPhysical* made = CPhysicalManager::GetSingleton()->CreateDoor(id);
        made->SetCategory(PHYSICAL_DOOR);
        made->SetTemplate(this);
        return made;
    }
    bool CoreMapObject() const override { return false; }
};
