// Template of walls. So far it only accepts files of its own kind.
#pragma once

#include "Logic/MapObjects/CWall.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Factory/CPhysicalTemplate.h"

#include <string>

class CWallTemplate : public CPhysicalTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CWallTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "wall") && CPhysicalTemplate::Load(xml); }
    // The kind's own contents are not read yet: a bare object of its category.
    CPhysical* Create(const std::wstring& id) override
    {
        CPhysical* made = CPhysicalManager::GetSingleton()->CreateWall(id);
        made->SetCategory(PHYSICAL_WALL);
        made->SetTemplate(this);
        return made;
    }
    bool CoreMapObject() const override { return true; }
};
