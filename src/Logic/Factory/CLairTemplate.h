// Template of lairs, the spawners of monsters. So far it only accepts files of its own kind.
#pragma once

#include "Logic/CLair.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Factory/CActorTemplate.h"

#include <string>

class CLairTemplate : public CActorTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CLairTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "lair") && CActorTemplate::Load(xml); }
    // The kind's own contents are not read yet: a bare object of its category.
    CPhysical* Create(const std::wstring& id) override
    {
        CLair* made = CPhysicalManager::GetSingleton()->CreateLair(id);
        made->SetCategory(PHYSICAL_LAIR);
        Fill(made, DrawFactor());
        return made;
    }
    bool CoreMapObject() const override { return false; }
};
