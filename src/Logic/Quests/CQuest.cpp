/*
 * Reads a quest's graph of numbered nodes from XML and walks it as events arrive. Update() offers
 * the event to the current node's children, moves to the first that passes and repeats from there,
 * then checks the global nodes. Progress is spread over mCurrent, mExecuted, mGlobalMet and the
 * counts inside the requirements, so saving, restoring and resetting must each cover all of them.
 * Load() has to come before RestoreState(), which checks the saved words against the loaded nodes.
 */
#include "Logic/Quests/CQuest.h"

#include "GUI/CNotepad.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/Quests/CQuestEvent.h"
#include "Logic/Quests/CQuestManager.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"

#include <cstdio>
#include <cwctype>
#include <sstream>

namespace Quests {

namespace {

struct SRequirementType
{
    const char* name;
    questEventType event;
};

// FlagDefined is not listed because AddRequirement() sets it up through SetFlag() instead of an
// event and a count.
const SRequirementType kCountedTypes[] = {
    {"PhysicalDeathById", QET_PHYSICAL_DEATH_BY_ID}, {"PhysicalDeathByGenre", QET_PHYSICAL_DEATH_BY_GENRE},
    {"StatementDisplay", QET_STATEMENT_DISPLAY},     {"ItemGiven", QET_ITEM_GIVEN},
    {"ItemTaken", QET_ITEM_TAKEN},                   {"DifficultySet", QET_DIFFICULTY_SET},
};

// An element's text as a node number; empty or other text reads as 0.
unsigned int Number(CXml& xml, rapidxml::xml_node<char>* element)
{
    return StringUtils::Parse<unsigned int>(xml.GetString(element, ""));
}

template <typename F>
void ForEachChild(CXml& xml, rapidxml::xml_node<char>* parent, const char* name, F f)
{
    for (rapidxml::xml_node<char>* child = xml.GetChild(parent, name); child; child = xml.GetSibl(child, name))
        f(child);
}

std::string JoinNumbers(const std::vector<unsigned int>& numbers)
{
    // The dash keeps an empty list visible as a word, so the saved state still has four words
    // between its spaces.
    if (numbers.empty())
        return "-";
    std::string text;
    for (unsigned int n : numbers)
        text += (text.empty() ? "" : ",") + std::to_string(n);
    return text;
}

// "-" is the empty list; false on anything but digits and commas.
bool SplitNumbers(const std::wstring& text, std::vector<unsigned int>& numbers)
{
    numbers.clear();
    if (text == L"-")
        return true;
    std::wstringstream stream(text);
    std::wstring item;
    while (std::getline(stream, item, L',')) {
        // Nine digits give at most 999999999, which fits a 32-bit unsigned number. An empty item,
        // as in "1,,2", rejects the whole list.
        if (item.empty() || item.size() > 9 || item.find_first_not_of(L"0123456789") != std::wstring::npos)
            return false;
        numbers.push_back(StringUtils::Parse<unsigned int>(item));
    }
    return !numbers.empty();
}

}  // namespace

CQuest::CQuest() : mCurrent(-1), mStopped(false) {}

// Meant for one call per quest: start and global numbers are appended to those already held, not
// replaced.
void CQuest::Load(const std::string& path)
{
    mPath = path;
    CXml xml(path, "root");
    if (!xml.GetRootNode() || xml.GetString(nullptr, "type") != "quest")
        return;
    // "startNode": a node the quest may begin with, checked in file order.
    ForEachChild(xml, nullptr, "startNode",
                 [&](rapidxml::xml_node<char>* e) { mStartNode.mChildren.push_back(Number(xml, e)); });
    // "globalNode": a node checked after every event, without becoming current.
    ForEachChild(xml, nullptr, "globalNode",
                 [&](rapidxml::xml_node<char>* e) { mGlobalNodes.push_back(Number(xml, e)); });
    // Kept the same length as mGlobalNodes, because CheckGlobalNodes() uses one index for both.
    mGlobalMet.assign(mGlobalNodes.size(), false);
    ForEachChild(xml, nullptr, "node", [&](rapidxml::xml_node<char>* e) { LoadNode(xml, e); });
    // Must follow the loading of the nodes, since it judges numbers by the final size of mNodes.
    ReportBadNumbers();
}

void CQuest::LoadNode(CXml& xml, rapidxml::xml_node<char>* element)
{
    // Built locally and stored only once its id has been accepted, so a node that is left out does
    // not change mNodes.
    SQuestNode node;
    // "req": one requirement, a "type" and its "param" texts (UTF-8, not trimmed).
    ForEachChild(xml, element, "req", [&](rapidxml::xml_node<char>* req) {
        std::string type = xml.GetString(xml.GetChild(req, "type"), "");
        std::vector<std::wstring> params;
        ForEachChild(xml, req, "param", [&](rapidxml::xml_node<char>* p) {
            params.push_back(StringUtils::ReinterpretFromUTF8(xml.GetString(p, "")));
        });
        AddRequirement(type, params, node);
    });
    // "action": one console line, run when the node is executed.
    ForEachChild(xml, element, "action", [&](rapidxml::xml_node<char>* a) {
        node.mActions.push_back(StringUtils::ReinterpretFromUTF8(xml.GetString(a, "")));
    });
    // "note": a "page" caption and its "content", both localised ("$KEY" names a locale key).
    ForEachChild(xml, element, "note", [&](rapidxml::xml_node<char>* n) {
        rapidxml::xml_node<char>* page = xml.GetChild(n, "page");
        rapidxml::xml_node<char>* content = xml.GetChild(n, "content");
        if (!page || !content) {
            fprintf(stderr, "Quest %s: a note without \"page\" or \"content\" is left out\n", mPath.c_str());
            return;
        }
        CLocalizator* locale = CLocalizator::GetSingleton();
        node.mNotes.push_back({locale->Localize(xml.GetString(page, "")), locale->Localize(xml.GetString(content, ""))});
    });
    // "child": a node that may follow this one.
    ForEachChild(xml, element, "child",
                 [&](rapidxml::xml_node<char>* c) { node.mChildren.push_back(Number(xml, c)); });
    // "id": the node's number; a node without one could never be reached.
    rapidxml::xml_node<char>* id = xml.GetChild(element, "id");
    if (!id) {
        fprintf(stderr, "Quest %s: a node without \"id\" is left out\n", mPath.c_str());
        return;
    }
    // "-1" and numbers past the unsigned range read as the largest number.
    const unsigned int n = Number(xml, id);
    if (n > MAX_NODE_NUMBER) {
        fprintf(stderr, "Quest %s: node %s is past the last node number %u; it is left out\n", mPath.c_str(),
                xml.GetString(id, "").c_str(), MAX_NODE_NUMBER);
        return;
    }
    AddNode(node, n);
}

// Numbers past the last node would name nothing: such a node never passes.
void CQuest::ReportBadNumbers() const
{
    auto check = [&](const std::vector<unsigned int>& numbers, const char* what) {
        for (unsigned int n : numbers)
            if (n >= mNodes.size())
                fprintf(stderr, "Quest %s: %s names node %u, which the file does not define\n", mPath.c_str(), what,
                        n);
    };
    check(mStartNode.mChildren, "a startNode");
    check(mGlobalNodes, "a globalNode");
    for (const SQuestNode& node : mNodes)
        check(node.mChildren, "a child");
}

void CQuest::AddNode(const SQuestNode& node, unsigned int number)
{
    // Numbers are indexes, so a first node numbered 5 makes six entries, with 0 to 4
    // default-constructed. A number used twice keeps the node added last.
    if (mNodes.size() < static_cast<size_t>(number) + 1)
        mNodes.resize(static_cast<size_t>(number) + 1);
    mNodes[number] = node;
}

void CQuest::AddRequirement(std::string& type, std::vector<std::wstring>& params, SQuestNode& node)
{
    CQuestNodeRequirement requirement;
    if (type == "FlagDefined") {
        requirement.SetFlag(params.empty() ? std::wstring() : params[0]);
        if (params.empty())
            fprintf(stderr, "Quest %s: a FlagDefined requirement names no flag\n", mPath.c_str());
    }
    for (const SRequirementType& counted : kCountedTypes) {
        if (type != counted.name)
            continue;
        if (params.empty())
            fprintf(stderr, "Quest %s: a %s requirement has no parameter; it is never met\n", mPath.c_str(),
                    type.c_str());
        // The count is the optional second parameter, judged by its first character: "3" asks for
        // 3 events, while "x3" or an empty text is reported and leaves 1.
        unsigned int count = 1;
        if (params.size() > 1 && !params[1].empty() && std::iswdigit(params[1][0]))
            count = StringUtils::Parse<unsigned int>(params[1]);
        else if (params.size() > 1)
            fprintf(stderr, "Quest %s: the count \"%ls\" of a %s requirement is no number; 1 is used\n",
                    mPath.c_str(), params[1].c_str(), type.c_str());
        requirement.SetEvent(CreateQuestEvent(counted.event, params.empty() ? std::wstring() : params[0]), count);
    }
    node.mRequirements.push_back(requirement);
}

SQuestNode* CQuest::Node(unsigned int number)
{
    // Null for a number past the end lets callers treat it as a node that does not pass or run.
    // The pointer holds only until AddNode() resizes mNodes.
    return number < mNodes.size() ? &mNodes[number] : nullptr;
}

const SQuestNode& CQuest::GetCurrentNode() const
{
    return mCurrent < 0 ? mStartNode : mNodes[static_cast<size_t>(mCurrent)];
}

// More than a test: it passes the event to the node's requirements, which change their counts, so
// it should run once per check of an event.
bool CQuest::CheckNodeRequirements(unsigned int number, CQuestEvent* event)
{
    SQuestNode* node = Node(number);
    if (!node)
        return false;
    // Starts true, so an existing node without requirements passes on whatever event comes. In the
    // loop, Update() must stay to the left of &&, or the first unmet requirement would keep the
    // later ones from being updated.
    bool met = true;
    // Every requirement counts the event, also after one that is not met.
    for (CQuestNodeRequirement& requirement : node->mRequirements)
        met = requirement.Update(event) && met;
    return met;
}

void CQuest::ExecuteNode(unsigned int number)
{
    const SQuestNode* node = Node(number);
    if (!node)
        return;
    mExecuted.push_back(number);
    // 0 means that no node has run yet, so the number is drawn for the first node only and later
    // nodes leave it alone.
    if (mFirstRun == 0)
        mFirstRun = CQuestManager::GetSingleton()->NextRun();
    CQuestManager::GetSingleton()->RunNode(*node);
}

int CQuest::FirstPassingChild(CQuestEvent* event)
{
    // Copied: a nested update may not change the nodes, but the current node may move.
    const std::vector<unsigned int> children = GetCurrentNode().mChildren;
    // File order decides between siblings. If children 4 and 7 would both pass, 4 is returned and
    // 7 does not get to count the event in this search.
    for (unsigned int child : children)
        if (CheckNodeRequirements(child, event))
            return static_cast<int>(child);
    return -1;
}

void CQuest::Update(CQuestEvent* event)
{
    if (mStopped)
        return;
    // The same event is offered again after each move, so it can carry the quest over several
    // nodes: from the start to 2, then on to 5 if 5 also passes.
    for (unsigned int moves = 0;; ++moves) {
        const int passed = FirstPassingChild(event);
        if (passed < 0)
            break;
        // Tested only when another child has passed: 256 moves are allowed, and a 257th stops the
        // quest before that node runs. The return also skips the global nodes for this event.
        if (moves == MAX_MOVES_PER_UPDATE) {
            fprintf(stderr,
                    "Quest %s: its nodes loop, %u moves on one event (node %d passes again and again); the quest "
                    "stops\n",
                    mPath.c_str(), MAX_MOVES_PER_UPDATE, passed);
            mStopped = true;
            return;
        }
        ExecuteNode(static_cast<unsigned int>(passed));
        mCurrent = passed;
    }
    CheckGlobalNodes(event);
}

void CQuest::CheckGlobalNodes(CQuestEvent* event)
{
    for (size_t i = 0; i < mGlobalNodes.size(); ++i) {
        const bool met = CheckNodeRequirements(mGlobalNodes[i], event);
        // Only the change from unmet to met runs the actions. Checks giving no, yes, yes, no, yes
        // run them at the second and the fifth.
        const bool becameMet = met && !mGlobalMet[i];
        // Set first: the actions may raise events that reach this quest again.
        mGlobalMet[i] = met;
        if (becameMet)
            ExecuteNode(mGlobalNodes[i]);
    }
}

void CQuest::Reset()
{
    // The nodes stay loaded and only progress is cleared. This also lifts the stop set by looping
    // nodes.
    for (SQuestNode& node : mNodes)
        for (CQuestNodeRequirement& requirement : node.mRequirements)
            requirement.Reset();
    mGlobalMet.assign(mGlobalNodes.size(), false);
    mCurrent = -1;
    mExecuted.clear();
    mFirstRun = 0;
    mStopped = false;
}

std::string CQuest::SerializeConsoleFriendly() const
{
    std::vector<unsigned int> counts;
    // The counts carry no labels: node order, then requirement order, is the only link to their
    // owners. RestoreState() walks the same two loops, so both must change together. "3 1,3 0,2,1
    // 1,0" means current node 3, nodes 1 and 3 executed, three counts and two global states.
    for (const SQuestNode& node : mNodes)
        for (const CQuestNodeRequirement& requirement : node.mRequirements)
            counts.push_back(requirement.GetCount());
    std::vector<unsigned int> globals(mGlobalMet.begin(), mGlobalMet.end());
    const std::string current = mCurrent < 0 ? std::string("start") : std::to_string(mCurrent);
    return current + " " + JoinNumbers(mExecuted) + " " + JoinNumbers(counts) + " " + JoinNumbers(globals);
}

bool CQuest::RestoreState(const std::vector<std::wstring>& words)
{
    Reset();
    std::vector<unsigned int> current, executed, counts, globals;
    // The size test comes first, so the indexes below it are valid. "start" leaves the current
    // list empty, which later becomes -1, and "3,4" fails because only one current node is
    // possible.
    const bool read = words.size() == 4 && (words[0] == L"start" || SplitNumbers(words[0], current)) &&
                      current.size() <= 1 && SplitNumbers(words[1], executed) && SplitNumbers(words[2], counts) &&
                      SplitNumbers(words[3], globals);
    size_t requirements = 0;
    for (const SQuestNode& node : mNodes)
        requirements += node.mRequirements.size();
    // All checks finish before anything is written, so a mismatch cannot leave the quest half
    // restored. The counts must match the file's requirements in number, or they would land on the
    // wrong ones.
    bool fits = read && counts.size() == requirements && globals.size() == mGlobalNodes.size() &&
                (current.empty() || current[0] < mNodes.size());
    for (unsigned int n : executed)
        fits = fits && n < mNodes.size();
    if (!fits)
        return false;
    size_t k = 0;
    for (SQuestNode& node : mNodes)
        for (CQuestNodeRequirement& requirement : node.mRequirements)
            requirement.SetCount(counts[k++]);
    for (size_t i = 0; i < globals.size(); ++i)
        mGlobalMet[i] = globals[i] != 0;
    mCurrent = current.empty() ? -1 : static_cast<int>(current[0]);
    mExecuted = executed;
    // Restored in the order they were first played, the quests keep it.
    if (!mExecuted.empty())
        mFirstRun = CQuestManager::GetSingleton()->NextRun();
    // Only the notes are added again; the nodes' actions are not run a second time.
    for (unsigned int n : mExecuted)
        AddNotes(n);
    return true;
}

void CQuest::AddNotes(unsigned int number) const
{
    // Indexes mNodes without a check, so the number must be in range; RestoreState() has tested
    // each one by then.
    for (const SNote& note : mNodes[number].mNotes)
        GUI::CNotepad::GetSingleton()->AddNote(note.mPage, note.mContent);
}

}  // namespace Quests
