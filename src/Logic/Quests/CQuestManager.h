// The quest manager. For now it only exists; quests and flags come with the quest subsystem.
#pragma once

#include "Utils/CSingleton.h"

#include <string>

namespace Quests {

class CQuestEvent;

class CQuestManager : public CSingleton<CQuestManager>
{
public:
    CQuestManager();
    void LoadQuest(const std::string&) {}
    // Every loaded quest sees the event; there are none yet.
    void HandleEvent(CQuestEvent*) {}
};

}  // namespace Quests
