// The quest manager: hands quest events on to the quests and keeps the quest
// flags that quests, dialogs, console scripts and save games set and test.
#pragma once

#include "Utils/CSingleton.h"

#include <map>
#include <string>

namespace Quests {

class CQuestEvent;

class CQuestManager : public CSingleton<CQuestManager>
{
public:
    // Ordered by plain wide-character comparison; every stored value is true.
    typedef std::map<std::wstring, bool> Flags;

    CQuestManager();
    void LoadQuest(const std::string&) {}
    // Every loaded quest sees the event; there are none yet.
    void HandleEvent(CQuestEvent*) {}

    void DefineFlag(const std::wstring& name);
    void UndefFlag(const std::wstring& name);
    bool FlagDefined(const std::wstring& name) const;
    const Flags& GetFlags() const { return mFlags; }

private:
    Flags mFlags;
};

}  // namespace Quests
