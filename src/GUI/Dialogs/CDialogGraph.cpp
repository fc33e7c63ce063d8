#include "GUI/Dialogs/CDialogGraph.h"

#include "GUI/Localization/CLocalizator.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"

#include <climits>
#include <cstdio>
#include <string>

namespace {

// One kind of problem in one file: its first line and how many there were, so
// that a file of a hundred thousand bad nodes says so once, with the count.
struct SFileProblems
{
    std::string first;
    unsigned int count = 0;
};

void Note(SFileProblems& problems, const std::string& line)
{
    if (problems.count++ == 0)
        problems.first = line;
}

void Report(const SFileProblems& problems, const char* level)
{
    if (problems.count == 0)
        return;
    if (problems.count == 1)
        fprintf(stderr, "%s: %s\n", level, problems.first.c_str());
    else
        fprintf(stderr, "%s: %s (%u like it in this file)\n", level, problems.first.c_str(), problems.count);
}

// An element's text as a number; empty or other text reads as 0.
unsigned int DialogNumber(const CXml& xml, rapidxml::xml_node<char>* element)
{
    return StringUtils::Parse<unsigned int>(xml.GetString(element, ""));
}

// A number of the file, offset to the graph; one past any file names no node.
unsigned int OffsetNumber(unsigned int number, unsigned int offset)
{
    return number < CDialogGraph::MAX_NODES_PER_FILE ? number + offset : UINT_MAX;
}

template <typename F>
void ForEachDialogChild(const CXml& xml, rapidxml::xml_node<char>* parent, const char* name, F f)
{
    for (rapidxml::xml_node<char>* child = xml.GetChild(parent, name); child; child = xml.GetSibl(child, name))
        f(child);
}

// The text of the node's one child element of that name, empty when absent.
std::string DialogElementText(const CXml& xml, rapidxml::xml_node<char>* node, const char* name)
{
    rapidxml::xml_node<char>* child = xml.GetChild(node, name);
    return child ? xml.GetString(child, "") : std::string();
}

std::wstring DialogElementWideText(const CXml& xml, rapidxml::xml_node<char>* node, const char* name)
{
    return StringUtils::ReinterpretFromUTF8(DialogElementText(xml, node, name));
}

SDialogNode ReadDialogNode(const CXml& xml, rapidxml::xml_node<char>* element, unsigned int offset, SFileProblems& cut)
{
    SDialogNode node;
    node.mType = DialogElementText(xml, element, "type");  // npc, player, option; anything else is a silent step
    node.mUniqueId = DialogElementWideText(xml, element, "uniqueId");
    node.mRequiredFlag = DialogElementWideText(xml, element, "requiredFlag");
    node.mForbiddenFlag = DialogElementWideText(xml, element, "forbiddenFlag");
    node.mItemId = DialogElementWideText(xml, element, "itemId");
    node.mItemName = DialogElementWideText(xml, element, "itemName");
    // "$KEY" names a locale text; any other text is the line itself.
    node.mText = CLocalizator::GetSingleton()->Localize(DialogElementText(xml, element, "string"));
    if (node.mText.size() > CDialogGraph::MAX_TEXT_LENGTH) {
        Note(cut, xml.Where(element) + ": a dialog line of " + std::to_string(node.mText.size()) +
                      " characters is cut at " + std::to_string(CDialogGraph::MAX_TEXT_LENGTH));
        node.mText.resize(CDialogGraph::MAX_TEXT_LENGTH);
    }
    ForEachDialogChild(xml, element, "param", [&](rapidxml::xml_node<char>* param) {
        node.mParams.push_back(xml.GetString(param, ""));
    });
    ForEachDialogChild(xml, element, "child", [&](rapidxml::xml_node<char>* child) {
        node.mChildren.push_back(OffsetNumber(DialogNumber(xml, child), offset));
    });
    return node;
}

}  // namespace

CDialogGraph::CDialogGraph()
{
    mStartNode.mType = "start";
}

CDialogGraph::~CDialogGraph()
{
    UnloadDialogs();
}

void CDialogGraph::LoadDialogs()
{
    UnloadDialogs();
    for (const std::string& path : mDialogFiles)
        LoadDialog(path);
}

void CDialogGraph::LoadDialog(const std::string& path)
{
    // Each file numbers its nodes from 0; they follow the earlier files' nodes.
    const unsigned int offset = static_cast<unsigned int>(mNodes.size());
    if (offset >= MAX_NODES) {
        fprintf(stderr, "ERROR: %s: the dialog files before it already hold %u nodes, the most one conversation "
                        "takes; it is left out\n",
                path.c_str(), MAX_NODES);
        return;
    }
    CXml xml(path, "root");
    if (!xml.GetRootNode() || xml.GetString(nullptr, "type") != "dialog")
        return;
    // "startNode": a node the conversation may begin with.
    ForEachDialogChild(xml, nullptr, "startNode", [&](rapidxml::xml_node<char>* start) {
        mStartNode.mChildren.push_back(OffsetNumber(DialogNumber(xml, start), offset));
    });
    SFileProblems noId, pastFile, pastConversation, cut;
    // "node": one step; "id" is its number in this file.
    ForEachDialogChild(xml, nullptr, "node", [&](rapidxml::xml_node<char>* element) {
        rapidxml::xml_node<char>* idElement = xml.GetChild(element, "id");
        if (!idElement) {
            Note(noId, xml.Where(element) + ": a dialog node without an id is left out");
            return;
        }
        const unsigned int id = DialogNumber(xml, idElement);
        if (id >= MAX_NODES_PER_FILE) {
            Note(pastFile, xml.Where(element) + ": dialog node " + std::to_string(id) +
                               " is past the last node number " + std::to_string(MAX_NODES_PER_FILE - 1) +
                               "; it is left out");
            return;
        }
        if (id + offset >= MAX_NODES) {
            Note(pastConversation, xml.Where(element) + ": dialog node " + std::to_string(id) + " would be node " +
                                       std::to_string(id + offset) + " of the conversation, past the last " +
                                       std::to_string(MAX_NODES - 1) + "; it is left out");
            return;
        }
        AddNode(ReadDialogNode(xml, element, offset, cut), id + offset);
    });
    Report(noId, "ERROR");
    Report(pastFile, "ERROR");
    Report(pastConversation, "ERROR");
    Report(cut, "WARNING");
}

void CDialogGraph::AddNode(const SDialogNode& node, unsigned int n)
{
    if (mNodes.size() < static_cast<size_t>(n) + 1)
        mNodes.resize(static_cast<size_t>(n) + 1);
    mNodes[n] = node;
}

void CDialogGraph::UnloadDialogs()
{
    mNodes.clear();
    mStartNode.mChildren.clear();
}
