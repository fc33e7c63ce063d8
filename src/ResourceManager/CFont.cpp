#include "ResourceManager/CFont.h"

#include "Utils/DataPaths.h"
#include "Utils/FileUtils.h"

namespace System {
namespace Resource {

bool CFont::Load(ResourceParams& params)
{
    std::string& name = params["name"];
    const std::size_t colon = name.rfind(':');
    if (colon != std::string::npos)
        name.erase(colon);
    for (const std::string& path : DataPaths::Candidates(name)) {
        // The library opens the file by name and would wait on a FIFO.
        if (FileUtils::RefuseNotRegular(path))
            continue;
        if (loadFromFile(path))
            return true;
    }
    return false;
}

}  // namespace Resource
}  // namespace System
