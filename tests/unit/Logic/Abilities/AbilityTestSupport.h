// Abilities made from XML text for tests, owned by the test that makes them.
#pragma once

#include "Logic/Abilities/CAbility.h"
#include "Utils/CXml.h"

#include <memory>
#include <string>

struct AbilityDeleter
{
    void operator()(CAbility* ability) const { ability->Drop(); }
};
typedef std::unique_ptr<CAbility, AbilityDeleter> AbilityPtr;

// The children of the root of an ability file of that class.
inline AbilityPtr MakeAbility(const std::string& kind, const std::string& children)
{
    CXml xml("<root type=\"ability\" class=\"" + kind + "\">" + children + "</root>");
    AbilityPtr ability(new CAbility());
    ability->Load(xml, xml.GetRootNode());
    return ability;
}
