// Template of projectiles. So far it only accepts files of its own kind.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"

#include <string>

class CBulletTemplate : public CPhysicalTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CBulletTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "bullet"); }
};
