// Template of the player characters. So far it only accepts files of its own kind.
#pragma once

#include "Logic/CPlayer.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Factory/CActorTemplate.h"

#include <string>

class CPlayerTemplate : public CActorTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CPlayerTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "player") && CActorTemplate::Load(xml); }
    // The kind's own contents are not read yet: a bare object of its category.
    CPhysical* Create(const std::wstring& id) override
    {
        CPlayer* made = CPhysicalManager::GetSingleton()->CreatePlayer(id);
        made->SetCategory(PHYSICAL_PLAYER);
        Fill(made, DrawFactor());
        return made;
    }
    bool CoreMapObject() const override { return true; }
};
