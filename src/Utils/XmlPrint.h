// Writes a parsed XML element back as text, attributes and text escaped, so an
// element a reader keeps whole (a map object's parameters, a condition) can be
// written out unchanged.
#pragma once

#include <rapidxml/rapidxml.hpp>
#include <string>

namespace XmlPrint {

// One element per line, children indented by one more tab than indent.
std::string PrintElement(const rapidxml::xml_node<char>* node, int indent);
// Every line of text moved in by indent tabs.
std::string Indent(const std::string& text, int indent);

}  // namespace XmlPrint
