// The achievements. For now it checks the achievement file's kind; the list
// itself comes with the achievements subsystem.
#pragma once

#include "Utils/CSingleton.h"

#include <string>

class CAchievementManager : public CSingleton<CAchievementManager>
{
public:
    CAchievementManager();
    bool Load(const std::string& path);
};
