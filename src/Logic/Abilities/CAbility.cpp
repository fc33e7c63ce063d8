#include "Logic/Abilities/CAbility.h"

#include "Utils/CXml.h"

#include <cstdio>

bool CAbility::Load(System::Resource::ResourceParams& params)
{
    const std::string& name = params["name"];
    CXml xml(name, "root");
    rapidxml::xml_node<char>* root = xml.GetRootNode();
    if (!root || xml.GetString(root, "type") != "ability") {
        fprintf(stderr, "ERROR: CAbility::Load: %s is not an ability file\n", name.c_str());
        return false;
    }
    return true;
}
