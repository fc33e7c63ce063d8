// Where the file-only kinds (atlases, fonts, music) look for a data file: the
// mod directory's copy when there is one, then the plain path.
#pragma once

#include "CGameOptions.h"
#include "Utils/FileUtils.h"

#include <string>
#include <vector>

namespace System {
namespace Resource {

// Missing mod copies are left out, so the loaders' libraries report only the
// files really tried; the plain path is always last.
inline std::vector<std::string> ModThenPlainPaths(const std::string& name)
{
    std::vector<std::string> paths;
    const std::string modPath = CGameOptions::mModDir + name;
    if (!CGameOptions::mModDir.empty() && FileUtils::FileExists(modPath))
        paths.push_back(modPath);
    paths.push_back(name);
    return paths;
}

}  // namespace Resource
}  // namespace System
