#include "Logic/Factory/CPhysicalTemplate.h"

#include "Utils/CXml.h"

bool CPhysicalTemplate::Load(System::Resource::ResourceParams& params)
{
    // Save games and the bestiary name a template by the name it was loaded under.
    mName = params["name"];
    CXml xml(mName, "root");
    return xml.GetRootNode() && Load(xml);
}

void CPhysicalTemplate::Drop()
{
    delete this;
}

bool CPhysicalTemplate::HasRootType(CXml& xml, const char* type)
{
    rapidxml::xml_node<char>* root = xml.GetRootNode();
    return root && xml.GetString(root, "type") == type;
}
