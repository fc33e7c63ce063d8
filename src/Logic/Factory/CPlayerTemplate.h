// Template of the player characters. So far it only accepts files of its own kind.
#pragma once

#include "Logic/Factory/CActorTemplate.h"

#include <string>

class CPlayerTemplate : public CActorTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CPlayerTemplate"; }
    bool Load(CXml& xml) override { return HasRootType(xml, "player"); }
};
