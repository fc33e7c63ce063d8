/*
 * Chooses the CComputedValue constructor that fits the attributes an element has, and falls back
 * to a plain constant.
 */
#include "Logic/Effects/CComputedValueFactory.h"

#include "Logic/Stats/EAspect.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"

CComputedValue CComputedValueFactory::Parse(CXml& xml, rapidxml::xml_node<char>* node, float defaultValue)
{
    if (!node)
        return CComputedValue(defaultValue, 0, 0, 0);
    // The attribute's presence decides, not its content: a value of "0" gives 0 and not the
    // caller's default.
    if (node->first_attribute("value")) {
        const int modifiers = parseModifiers(StringUtils::ConvertToWString(xml.GetString(node, "modifiers")));
        return CComputedValue(xml.GetFloat(node, "value", 0), modifiers, xml.GetFloat(node, "linear-gain", 0),
                              xml.GetFloat(node, "square-gain", 0));
    }
    if (node->first_attribute("calc"))
        return CComputedValue(xml.GetString(node, "calc"));
    return CComputedValue(defaultValue, 0, 0, 0);
}
