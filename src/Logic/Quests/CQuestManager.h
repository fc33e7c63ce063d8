// The quest manager: owns every quest loaded at start-up, hands each quest
// event on to all of them, keeps the quest flags that quests, dialogs,
// console scripts and save games set and test, and runs the quests' node
// actions, holding them back while game objects are being deleted.
#pragma once

#include "Logic/Quests/SQuestNode.h"
#include "Utils/CSingleton.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quests {

class CQuest;
class CQuestEvent;

class CQuestManager : public CSingleton<CQuestManager>
{
public:
    // Ordered by plain wide-character comparison; every stored value is true.
    typedef std::map<std::wstring, bool> Flags;
    typedef std::vector<std::unique_ptr<CQuest>> Quests;

    // While one lives, executed nodes wait: their actions and notes run when
    // the outermost one ends. The object manager holds one around every
    // deletion, so an action that destroys objects or clears the world never
    // changes the list a deletion walks.
    class CHoldActions
    {
    public:
        CHoldActions();
        ~CHoldActions();
        CHoldActions(const CHoldActions&) = delete;
        CHoldActions& operator=(const CHoldActions&) = delete;
    };

    CQuestManager();
    ~CQuestManager() override;

    // The quest is kept even when its file cannot be read; it then ignores every event.
    void LoadQuest(const std::string& path);
    // Every quest sees the event, in load order; the event is not kept.
    void HandleEvent(CQuestEvent* event);

    // Quests and dialogs see a flag the next time they look; nothing is pushed.
    void DefineFlag(const std::wstring& name);
    void UndefFlag(const std::wstring& name);
    bool FlagDefined(const std::wstring& name) const;
    const Flags& GetFlags() const { return mFlags; }

    const Quests& GetQuests() const { return mQuests; }
    // The quests by when they first ran a node, the ones not begun last in
    // load order: a save restores them so, and their notepad pages come back
    // in the order they were first written.
    std::vector<const CQuest*> GetQuestsInPlayOrder() const;
    // The next number of the count of quests beginning.
    unsigned int NextRun() { return ++mRuns; }
    // The quest loaded from that path, or null.
    CQuest* FindQuest(const std::string& path) const;
    // A new game or a loaded one: every quest at its start, no flags, nothing held back.
    void ResetQuests();

    // An executed node's actions, then its notes: now, or when the deletions end.
    void RunNode(const SQuestNode& node);
    size_t GetHeldNodeCount() const { return mHeld.size(); }

private:
    struct SHeldNode
    {
        std::vector<std::wstring> mActions;
        std::vector<SNote> mNotes;
    };

    static void Run(const std::vector<std::wstring>& actions, const std::vector<SNote>& notes);
    void RunHeldNodes();

    Quests mQuests;
    Flags mFlags;
    std::deque<SHeldNode> mHeld;
    bool mRunningHeld;
    unsigned int mRuns = 0;
    // Static, so holding needs no manager and makes none.
    static int msHoldDepth;
};

}  // namespace Quests
