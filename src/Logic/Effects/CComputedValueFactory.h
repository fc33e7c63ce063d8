// Reads a computed value from the attributes of one element of a data file:
// "value" (with "modifiers", "linear-gain", "square-gain") or "calc".
#pragma once

#include "Logic/Effects/CComputedValue.h"

#include <rapidxml/rapidxml.hpp>

class CXml;

class CComputedValueFactory
{
public:
    // "value" wins over "calc"; with neither, or without an element, the
    // caller's default with no gains and no modifiers. Names compared exactly.
    static CComputedValue Parse(CXml& xml, rapidxml::xml_node<char>* node, float defaultValue);
};
