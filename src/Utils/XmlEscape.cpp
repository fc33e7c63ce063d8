/*
 * Builds the escaped copy in one pass that reads only the source, so the ampersand starting each
 * entity is not escaped again.
 */
#include "Utils/XmlEscape.h"

std::string EscapeXmlAttribute(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        case '\'': result += "&apos;"; break;
        default: result += c; break;
        }
    }
    return result;
}
