// Template of doors. So far it only accepts files of its own kind.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"

#include <string>

class CDoorTemplate : public CPhysicalTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CDoorTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "door"); }
};
