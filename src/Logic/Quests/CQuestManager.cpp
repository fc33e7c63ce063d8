#include "Logic/Quests/CQuestManager.h"

#include <cstdio>

namespace Quests {

CQuestManager::CQuestManager()
{
    fprintf(stderr, "CQuestManager::CQuestManager()\n");
}

// Quests and dialogs see the flag the next time they look; nothing is pushed.
void CQuestManager::DefineFlag(const std::wstring& name)
{
    mFlags[name] = true;
}

void CQuestManager::UndefFlag(const std::wstring& name)
{
    mFlags.erase(name);
}

bool CQuestManager::FlagDefined(const std::wstring& name) const
{
    return mFlags.find(name) != mFlags.end();
}

}  // namespace Quests
