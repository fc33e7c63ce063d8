// Template of loot. So far it only accepts files of its own kind.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"

#include <string>

class CLootTemplate : public CPhysicalTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CLootTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "loot"); }
};
