// Template of obstacles such as chests. So far it only accepts files of its own kind.
#pragma once

#include "Logic/MapObjects/CObstacle.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Factory/CPhysicalTemplate.h"

#include <string>

class CObstacleTemplate : public CPhysicalTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CObstacleTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "obstacle") && CPhysicalTemplate::Load(xml); }
    // The kind's own contents are not read yet: a bare object of its category.
    CPhysical* Create(const std::wstring& id) override
    {
        CPhysical* made = CPhysicalManager::GetSingleton()->CreateObstacle(id);
        made->SetCategory(PHYSICAL_OBSTACLE);
        made->SetTemplate(this);
        return made;
    }
    bool CoreMapObject() const override { return false; }
};
