// Template of monsters. So far it only accepts files of its own kind.
#pragma once

#include "Logic/Factory/CActorTemplate.h"

#include <string>

class CEnemyTemplate : public CActorTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CEnemyTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "enemy"); }
};
