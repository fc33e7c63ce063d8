/*
 * Turns a rapidxml tree into indented text by recursion, one tab deeper per level, with names and
 * values copied by their stored sizes. An element's content decides its layout: self-closed when
 * empty, on one line when it has no child elements, otherwise spread over several lines.
 */
#include "Utils/XmlPrint.h"

#include "Utils/XmlEscape.h"

#include <sstream>

namespace XmlPrint {

namespace {

std::string Tabs(int indent)
{
    // A negative indent would convert to a huge count, so it becomes 0.
    return std::string(indent > 0 ? indent : 0, '\t');
}

std::string Attributes(const rapidxml::xml_node<char>* node)
{
    std::string text;
    for (const rapidxml::xml_attribute<char>* a = node->first_attribute(); a; a = a->next_attribute())
        text += " " + std::string(a->name(), a->name_size()) + "=\"" +
                EscapeXmlAttribute(std::string(a->value(), a->value_size())) + "\"";
    return text;
}

bool HasElementChildren(const rapidxml::xml_node<char>* node)
{
    for (const rapidxml::xml_node<char>* c = node->first_node(); c; c = c->next_sibling())
        if (c->type() == rapidxml::node_element)
            return true;
    return false;
}

}  // namespace

std::string PrintElement(const rapidxml::xml_node<char>* node, int indent)
{
    const std::string name(node->name(), node->name_size());
    std::string text = Tabs(indent) + "<" + name + Attributes(node);
    if (!node->first_node())
        return text + "/>\n";
    // Text stays directly between the tags, so no line break or tab becomes part of it.
    if (!HasElementChildren(node))
        return text + ">" + EscapeXmlAttribute(std::string(node->value(), node->value_size())) + "</" + name + ">\n";
    text += ">\n";
    // Nodes other than elements, text and CDATA, such as comments, are left out.
    for (const rapidxml::xml_node<char>* c = node->first_node(); c; c = c->next_sibling()) {
        if (c->type() == rapidxml::node_element)
            text += PrintElement(c, indent + 1);
        else if (c->type() == rapidxml::node_data || c->type() == rapidxml::node_cdata)
            text += Tabs(indent + 1) + EscapeXmlAttribute(std::string(c->value(), c->value_size())) + "\n";
    }
    return text + Tabs(indent) + "</" + name + ">\n";
}

std::string Indent(const std::string& text, int indent)
{
    std::istringstream lines(text);
    std::string out;
    std::string line;
    // The last line gains a line feed if it had none; empty text stays empty.
    while (std::getline(lines, line))
        out += Tabs(indent) + line + "\n";
    return out;
}

}  // namespace XmlPrint
