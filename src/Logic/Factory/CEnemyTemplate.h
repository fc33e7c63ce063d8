// Template of monsters. So far it only accepts files of its own kind.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"

#include <string>

class CEnemyTemplate : public CPhysicalTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CEnemyTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "enemy"); }
};
