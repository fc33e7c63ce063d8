// Template of walls. So far it only accepts files of its own kind.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"

#include <string>

class CWallTemplate : public CPhysicalTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CWallTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "wall"); }
};
