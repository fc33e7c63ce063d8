#include "Map/CMap.h"

#include "Utils/CXml.h"

#include <cstdio>

namespace Map {

CMap::CMap()
{
    fprintf(stderr, "CMap::CMap()\n");
}

bool CMap::Load(System::Resource::ResourceParams& params)
{
    const std::string& name = params["name"];
    CXml xml(name, "map");
    if (!xml.GetRootNode()) {
        fprintf(stderr, "ERROR: CMap::Load: %s has no \"map\" root element\n", name.c_str());
        return false;
    }
    return true;
}

void CMap::Drop()
{
    fprintf(stderr, "CMap::Drop()\n");
    delete this;
}

}  // namespace Map
