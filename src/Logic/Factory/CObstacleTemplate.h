// Template of obstacles such as chests. So far it only accepts files of its own kind.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"

#include <string>

class CObstacleTemplate : public CPhysicalTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CObstacleTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "obstacle"); }
};
