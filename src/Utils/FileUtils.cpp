#include "Utils/FileUtils.h"

#include <sys/stat.h>

namespace FileUtils {

bool FileExists(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0;
}

bool FileExists(const std::string& path)
{
    return FileExists(path.c_str());
}

void CreateDir(const std::string& path)
{
    CreateDir(path.c_str());
}

}  // namespace FileUtils
