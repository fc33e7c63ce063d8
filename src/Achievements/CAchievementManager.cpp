#include "Achievements/CAchievementManager.h"

#include "Utils/CXml.h"

#include <cstdio>

CAchievementManager::CAchievementManager()
{
    fprintf(stderr, "CAchievementManager::CAchievementManager()\n");
}

bool CAchievementManager::Load(const std::string& path)
{
    CXml xml(path, "root");
    if (!xml.GetRootNode())
        return false;
    std::string type = xml.GetString(nullptr, "type");
    if (type != "achievements") {
        fprintf(stderr, "ERROR loading achievements: invalid XML type: %s (\"achievements\" expected)\n", type.c_str());
        return false;
    }
    return true;
}
