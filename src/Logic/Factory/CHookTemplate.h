// Template of hooks, the holders of effects placed in maps. So far it only accepts files of its own kind.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"

#include <string>

class CHookTemplate : public CPhysicalTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CHookTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "hook"); }
};
