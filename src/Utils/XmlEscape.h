// Escapes text for an XML attribute value, so a name with "&", "<" or a quote
// reads back unchanged.
#pragma once

#include <string>

std::string EscapeXmlAttribute(const std::string& text);
