#include "ResourceManager/CFont.h"

#include "ResourceManager/ModFilePaths.h"

namespace System {
namespace Resource {

bool CFont::Load(ResourceParams& params)
{
    std::string& name = params["name"];
    const std::size_t colon = name.rfind(':');
    if (colon != std::string::npos)
        name.erase(colon);
    for (const std::string& path : ModThenPlainPaths(name)) {
        if (loadFromFile(path))
            return true;
    }
    return false;
}

}  // namespace Resource
}  // namespace System
