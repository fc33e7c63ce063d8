#include "Logic/Quests/CQuestManager.h"

#include <cstdio>

namespace Quests {

CQuestManager::CQuestManager()
{
    fprintf(stderr, "CQuestManager::CQuestManager()\n");
}

}  // namespace Quests
