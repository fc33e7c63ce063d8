// The dialog of one NPC: the dialog files its template names and, while a
// conversation with it runs, their nodes joined into one numbered array. The
// files are read when the conversation starts and dropped when it ends. Owned
// by its NPC; the dialog window holds it by a safe pointer, so a conversation
// whose NPC is gone reads its graph as null.
#pragma once

#include "GUI/Dialogs/SDialogNode.h"
#include "Utils/Memory/CSafePtrable.h"

#include <string>
#include <vector>

class CDialogGraph : public Memory::CSafePtrable<CDialogGraph>
{
public:
    // No node number of one file may reach this; a file that asks for more is
    // cut there, so a typo cannot make the game allocate without end.
    static const unsigned int MAX_NODES_PER_FILE = 65536;
    // Nor may the files of one conversation together reach it: later files,
    // or their nodes, are left out.
    static const unsigned int MAX_NODES = 65536;
    // A line or choice longer than this is cut there: the dialog window lays
    // out and draws its text at every step, and a few screens of it are all
    // that could be read anyway.
    static const size_t MAX_TEXT_LENGTH = 4096;

    CDialogGraph();
    ~CDialogGraph() override;

    void AddDialogFile(const std::string& path) { mDialogFiles.push_back(path); }
    const std::vector<std::string>& GetDialogFiles() const { return mDialogFiles; }

    // Every dialog file, in list order, after dropping what was loaded.
    void LoadDialogs();
    void LoadDialog(const std::string& path);
    // Stores a copy at position n, growing the array with empty nodes.
    void AddNode(const SDialogNode& node, unsigned int n);
    void UnloadDialogs();

    SDialogNode* GetStartNode() { return &mStartNode; }
    // Null past the end of the array.
    SDialogNode* GetNode(unsigned int n) { return n < mNodes.size() ? &mNodes[n] : nullptr; }
    const std::vector<SDialogNode>& GetNodes() const { return mNodes; }

private:
    SDialogNode mStartNode;
    std::vector<SDialogNode> mNodes;
    std::vector<std::string> mDialogFiles;
};
