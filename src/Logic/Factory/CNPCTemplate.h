// Template of non-player characters (root type "npc"): the actor template
// plus the dialog files its NPCs talk from. A cached resource, shared by
// every NPC made from it.
#pragma once

#include "Logic/Factory/CActorTemplate.h"

#include <string>
#include <vector>

class CNPCTemplate : public CActorTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CNPCTemplate"; }
    void Drop() override { delete this; }
    bool Load(CXml& xml) override;
    // A CNPC of category npc, filled, with the template's dialog files.
    CPhysical* Create(const std::wstring& id) override;
    bool CoreMapObject() const override { return true; }

    const std::vector<std::string>& GetDialogs() const { return mDialogs; }

protected:
    std::vector<std::string> mDialogs;
};
