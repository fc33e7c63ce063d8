/*
 * Resolves data paths against an optional mod directory, held in one string that callers read and
 * change through a reference. The other functions consult it on every call, so a change takes
 * effect at once.
 */
#include "Utils/DataPaths.h"

#include "Utils/FileUtils.h"

namespace DataPaths {

std::string& ModDir()
{
    static std::string modDir;
    return modDir;
}

std::vector<std::string> Candidates(const std::string& path)
{
    std::vector<std::string> paths;
    // Joined without a separator, so the mod directory must end with its own.
    const std::string modPath = ModDir() + path;
    if (!ModDir().empty() && FileUtils::FileExists(modPath))
        paths.push_back(modPath);
    // Added even when no such file exists, so the list is never empty and front() is valid.
    paths.push_back(path);
    return paths;
}

std::string FindOnDisk(const std::string& path)
{
    for (const std::string& candidate : Candidates(path)) {
        if (FileUtils::FileExists(candidate))
            return candidate;
    }
    return std::string();
}

bool IsGameData(const std::string& path)
{
    if (path.empty())
        return false;
    // The file the readers take: a mod's copy before the plain path.
    const std::string read = Candidates(path).front();
    // Tested first, so a file in the user directory is refused even if it also lies under data or
    // the mod directory.
    if (FileUtils::IsInsideUserDir(read))
        return false;
    return FileUtils::IsInside(read, "data") || (!ModDir().empty() && FileUtils::IsInside(read, ModDir()));
}

}  // namespace DataPaths
