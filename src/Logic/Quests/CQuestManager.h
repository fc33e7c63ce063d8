// The quest manager. For now it only exists; quests and flags come with the quest subsystem.
#pragma once

#include "Utils/CSingleton.h"

#include <string>

namespace Quests {

class CQuestManager : public CSingleton<CQuestManager>
{
public:
    CQuestManager();
    void LoadQuest(const std::string&) {}
};

}  // namespace Quests
