// One quest: numbered nodes read from one quest file, the node it waits on,
// and the global nodes checked after every event. Events move it from a node
// to the first child whose requirements are met, running that child's
// actions and adding its notes. Owned by the quest manager for the whole run.
#pragma once

#include "Logic/Quests/SQuestNode.h"

#include <string>
#include <vector>

class CXml;
namespace rapidxml {
template <class Ch>
class xml_node;
}

namespace Quests {

class CQuestEvent;

class CQuest
{
public:
    // Moves past this many nodes on one event mean the nodes loop: the quest stops.
    static constexpr unsigned int MAX_MOVES_PER_UPDATE = 256;
    // Node numbers index an array: a node numbered past this is left out, so
    // a typo cannot make the game allocate without end.
    static constexpr unsigned int MAX_NODE_NUMBER = 65535;

    CQuest();

    // Reads the quest file; one that is missing or of another type leaves the quest empty.
    void Load(const std::string& path);
    void Update(CQuestEvent* event);

    void AddNode(const SQuestNode& node, unsigned int number);
    void AddRequirement(std::string& type, std::vector<std::wstring>& params, SQuestNode& node);
    bool CheckNodeRequirements(unsigned int number, CQuestEvent* event);
    void ExecuteNode(unsigned int number);

    // Back to the start node with every count as loaded, for a new game.
    void Reset();
    // The quest's progress as console words for a save game: current node,
    // executed nodes, every requirement's count and the global nodes' states.
    std::string SerializeConsoleFriendly() const;
    // Reads those words back (after Reset) and adds the executed nodes' notes
    // again; false, leaving the quest at its start, when they do not fit it.
    bool RestoreState(const std::vector<std::wstring>& words);

    const std::string& GetPath() const { return mPath; }
    // The start node until a child of it passed.
    const SQuestNode& GetCurrentNode() const;
    // -1 while the start node is current.
    int GetCurrentNumber() const { return mCurrent; }
    const std::vector<SQuestNode>& GetNodes() const { return mNodes; }
    const SQuestNode& GetStartNode() const { return mStartNode; }
    const std::vector<unsigned int>& GetGlobalNodes() const { return mGlobalNodes; }
    bool IsStopped() const { return mStopped; }
    // When the quest first ran a node, as the manager counts them; 0 before.
    unsigned int GetFirstRun() const { return mFirstRun; }

private:
    void LoadNode(CXml& xml, rapidxml::xml_node<char>* element);
    // The first child of the current node that passes the event, or -1.
    int FirstPassingChild(CQuestEvent* event);
    void CheckGlobalNodes(CQuestEvent* event);
    void ReportBadNumbers() const;
    SQuestNode* Node(unsigned int number);
    void AddNotes(unsigned int number) const;

    std::string mPath;
    std::vector<SQuestNode> mNodes;
    std::vector<unsigned int> mGlobalNodes;
    // Whether each global node passed at its last check: its actions run when it becomes met.
    std::vector<bool> mGlobalMet;
    SQuestNode mStartNode;
    int mCurrent;
    // Executed nodes in order, so a loaded game gets its notes back.
    std::vector<unsigned int> mExecuted;
    unsigned int mFirstRun = 0;
    bool mStopped;
};

}  // namespace Quests
