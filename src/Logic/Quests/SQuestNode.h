// The records a quest is made of: its nodes and their notes for the notepad.
#pragma once

#include "Logic/Quests/CQuestNodeRequirement.h"

#include <string>
#include <vector>

namespace Quests {

struct SNote
{
    std::wstring mPage;     // caption of the notepad page, localised
    std::wstring mContent;  // the note itself, localised
};

struct SQuestNode
{
    // All must be met for the node to pass; none: it always passes.
    std::vector<CQuestNodeRequirement> mRequirements;
    // Console lines, run in order when the node is executed.
    std::vector<std::wstring> mActions;
    std::vector<SNote> mNotes;
    // The nodes that may follow, in the order they are checked.
    std::vector<unsigned int> mChildren;
};

}  // namespace Quests
