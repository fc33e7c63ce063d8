// Template of the characters players talk to. So far it only accepts files of its own kind.
#pragma once

#include "Logic/Factory/CActorTemplate.h"

#include <string>

class CNPCTemplate : public CActorTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CNPCTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "npc"); }
};
