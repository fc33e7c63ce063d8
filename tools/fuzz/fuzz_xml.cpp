// Parses arbitrary bytes as XML text and reads every element and attribute
// through the accessors the loaders use.
#include "Utils/CXml.h"

#include <cstdint>
#include <string>

namespace {
void Walk(const CXml& xml, rapidxml::xml_node<char>* node, int depth)
{
    // Bounds the recursion on deeply nested input: with the root at 0, elements at depth 64 are
    // still read and those at 65 are not.
    if (depth > 64)
        return;
    for (auto* child = node->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string name(child->name(), child->name_size());
        // Starts again from the first child of this name for each child, so three siblings sharing
        // a name are read nine times.
        for (auto* same = xml.GetChild(node, name); same; same = xml.GetSibl(same, name))
            xml.GetString(same, "");
        Walk(xml, child, depth + 1);
    }
    for (auto* attribute = node->first_attribute(); attribute; attribute = attribute->next_attribute()) {
        // Built from pointer and length, so it doesn't rely on a terminating null.
        std::string name(attribute->name(), attribute->name_size());
        xml.GetString(node, name);
        xml.GetInt(node, name, 7);
        xml.GetFloat(node, name, 0.5f);
        xml.GetAspect(node, name);
        xml.GetInt(std::string(node->name(), node->name_size()), name, 3);
    }
    xml.GetString(node, "");
    xml.GetInt(node, "", 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CXml xml(std::string(reinterpret_cast<const char*>(data), size));
    // Walk dereferences its node at once, so input without a root must stop here.
    if (rapidxml::xml_node<char>* root = xml.GetRootNode())
        Walk(xml, root, 0);
    return 0;
}
