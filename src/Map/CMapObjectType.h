// One object type of a map: a code that "obj" elements name and the template
// that makes their objects. Owned by the map; the template by the resource cache.
#pragma once

#include <string>

class CPhysicalTemplate;

namespace Map {

class CMapObjectType
{
public:
    CMapObjectType(const std::string& code, CPhysicalTemplate* tmpl) : mCode(code), mTemplate(tmpl) {}

    std::string mCode;
    CPhysicalTemplate* mTemplate;
};

}  // namespace Map
