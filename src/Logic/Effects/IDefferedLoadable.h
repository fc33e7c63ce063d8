// Objects of an effect that read their XML element only after the effect that
// holds them is compiled, because reading them loads further effects (bullet
// emitters, summoners). The effect manager owns them.
#pragma once

#include <rapidxml/rapidxml.hpp>

class CXml;

class IDefferedLoadable
{
public:
    virtual ~IDefferedLoadable() = default;
    // The element may be null when the effect had none.
    virtual void Load(CXml& xml, rapidxml::xml_node<char>* node) = 0;
};
