// One step of a conversation: a line of the NPC ("npc") or of the player
// ("player"), a choice ("option") or a silent step (any other type), with the
// quest flags it needs, its quest event and item, and the numbers of the
// nodes that may follow. Held by value in a dialog graph.
#pragma once

#include <string>
#include <vector>

struct SDialogNode
{
    std::string mType;
    std::wstring mUniqueId;       // raises a statement event when reached
    std::wstring mRequiredFlag;   // offered only while this flag is defined
    std::wstring mForbiddenFlag;  // offered only while this flag is not
    std::wstring mItemId;         // given by an "npc" node, taken by any other
    std::wstring mItemName;
    std::wstring mText;                 // already localised
    std::vector<std::string> mParams;   // values of %1 to %9
    std::vector<unsigned int> mChildren;  // positions in the graph's nodes
};
