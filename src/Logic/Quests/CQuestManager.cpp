/*
 * Takes quest events in, passes them to the loaded quests in order, and carries out the nodes they
 * execute. RunNode is the gate: with no hold alive a node's console lines and notes run at once,
 * otherwise a copy joins the mHeld queue. The destructor of the outermost CHoldActions drains that
 * queue.
 */
#include "Logic/Quests/CQuestManager.h"

#include "Commands/CCommands.h"
#include "GUI/CNotepad.h"
#include "Logic/Quests/CQuest.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace Quests {

int CQuestManager::msHoldDepth = 0;

CQuestManager::CHoldActions::CHoldActions()
{
    ++msHoldDepth;
}

CQuestManager::CHoldActions::~CHoldActions()
{
    // Holds nest: with two alive, the inner one ends at depth 1 and runs nothing. The Exists test
    // keeps the end of a hold from creating a manager.
    if (--msHoldDepth == 0 && CQuestManager::Exists())
        CQuestManager::GetSingleton()->RunHeldNodes();
}

CQuestManager::CQuestManager() : mRunningHeld(false)
{
    fprintf(stderr, "CQuestManager::CQuestManager()\n");
}

CQuestManager::~CQuestManager() = default;

void CQuestManager::LoadQuest(const std::string& path)
{
    std::unique_ptr<CQuest> quest = std::make_unique<CQuest>();
    quest->Load(path);
    mQuests.push_back(std::move(quest));
}

void CQuestManager::HandleEvent(CQuestEvent* event)
{
    // By index: the list is read again before each quest.
    for (size_t i = 0; i < mQuests.size(); ++i)
        mQuests[i]->Update(event);
}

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

CQuest* CQuestManager::FindQuest(const std::string& path) const
{
    for (const std::unique_ptr<CQuest>& quest : mQuests)
        if (quest->GetPath() == path)
            return quest.get();
    return nullptr;
}

void CQuestManager::ResetQuests()
{
    for (const std::unique_ptr<CQuest>& quest : mQuests)
        quest->Reset();
    mFlags.clear();
    // What the old game's quests still had to do belongs to that game.
    mHeld.clear();
}

std::vector<const CQuest*> CQuestManager::GetQuestsInPlayOrder() const
{
    std::vector<const CQuest*> quests;
    for (const std::unique_ptr<CQuest>& quest : mQuests)
        quests.push_back(quest.get());
    auto begun = [](const CQuest* quest) {
        // A first run of 0 means not begun and is sorted as the largest number. First runs of 3, 0
        // and 1 give the order third, first, second.
        return quest->GetFirstRun() == 0 ? std::numeric_limits<unsigned int>::max() : quest->GetFirstRun();
    };
    std::stable_sort(quests.begin(), quests.end(),
                     [&](const CQuest* a, const CQuest* b) { return begun(a) < begun(b); });
    return quests;
}

void CQuestManager::RunNode(const SQuestNode& node)
{
    if (msHoldDepth > 0) {
        // The lists are copied, so a held node does not depend on the quest's own node staying as
        // it is.
        mHeld.push_back({node.mActions, node.mNotes});
        return;
    }
    Run(node.mActions, node.mNotes);
}

void CQuestManager::Run(const std::vector<std::wstring>& actions, const std::vector<SNote>& notes)
{
    for (const std::wstring& line : actions)
        CCommands::GetSingleton()->ParseCommand(line);
    for (const SNote& note : notes)
        GUI::CNotepad::GetSingleton()->AddNote(note.mPage, note.mContent);
}

void CQuestManager::RunHeldNodes()
{
    // Nodes held while these run are taken by this loop, in order.
    if (mRunningHeld)
        return;
    // An action may open and close a hold itself, which calls this method again at depth 0. The
    // flag sends that inner call back, so nodes are not run inside one another.
    mRunningHeld = true;
    while (!mHeld.empty()) {
        // Moved out and popped before it runs, because its actions may add to mHeld or clear it
        // through ResetQuests.
        const SHeldNode node = std::move(mHeld.front());
        mHeld.pop_front();
        Run(node.mActions, node.mNotes);
    }
    mRunningHeld = false;
}

}  // namespace Quests
