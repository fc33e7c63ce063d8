// The texts of the on-screen notices, shown ones first and then the queued
// ones, each group oldest first: what the player reads, in the order of reading.
#pragma once

#include "GUI/CTextArea.h"
#include "GUI/Messages/CMessageSystem.h"

#include <string>
#include <vector>

inline std::vector<std::wstring> NoticeTexts()
{
    const CMessageSystem* messages = CMessageSystem::GetSingleton();
    std::vector<std::wstring> texts;
    for (const CMessageSystem::MessageList* list : {&messages->GetShown(), &messages->GetQueue()})
        for (const CMessageSystem::MS_Message* message : *list)
            texts.push_back(message->mTextArea->GetText());
    return texts;
}
