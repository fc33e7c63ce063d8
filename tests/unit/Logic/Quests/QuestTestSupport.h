// Quest files written for one test and loaded into the quest manager, the
// death events that objects raise, and the "test-record" command that quest
// actions call so a test sees which ran and in which order.
#pragma once

#include "../../Commands/CommandTestSupport.h"
#include "Logic/Quests/CQuest.h"
#include "Logic/Quests/CQuestEvent.h"
#include "Logic/Quests/CQuestManager.h"
#include "ResourceManager/CImage.h"

#include <string>

class QuestTest : public CCommandsTest
{
protected:
    // Notes open the notepad's widgets: their images are read for sizes only, without a GL context.
    void SetUp() override
    {
        CCommandsTest::SetUp();
        System::Resource::CImage::dontLoadDataHack = true;
    }
    void TearDown() override { System::Resource::CImage::dontLoadDataHack = false; }

    // A quest file of type "quest" around the given elements.
    std::string QuestFile(const std::string& body, const std::string& type = "quest")
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root type=\"" + type + "\">\n" + body + "</root>\n";
    }
    Quests::CQuest* Load(const std::string& body, const std::string& name = "quest.xml")
    {
        Quests::CQuestManager* manager = Quests::CQuestManager::GetSingleton();
        manager->LoadQuest(mDir.Write(name, QuestFile(body)));
        return manager->GetQuests().back().get();
    }
    static void KillById(const std::wstring& id)
    {
        Quests::CPhysicalDeathById event(id);
        Quests::CQuestManager::GetSingleton()->HandleEvent(&event);
    }
    static void KillByGenre(const std::wstring& genre)
    {
        Quests::CPhysicalDeathByGenre event(genre);
        Quests::CQuestManager::GetSingleton()->HandleEvent(&event);
    }

    ScratchDir mDir;
};

// One numbered node: its id, then the given inner elements.
inline std::string Node(unsigned int id, const std::string& inner)
{
    return "<node><id>" + std::to_string(id) + "</id>" + inner + "</node>\n";
}

inline std::string Req(const std::string& type, const std::string& p0 = "", const std::string& p1 = "")
{
    std::string text = "<req><type>" + type + "</type>";
    if (!p0.empty())
        text += "<param>" + p0 + "</param>";
    if (!p1.empty())
        text += "<param>" + p1 + "</param>";
    return text + "</req>";
}

inline std::string Record(const std::string& word)
{
    return "<action>test-record " + word + "</action>";
}

inline std::string Child(unsigned int n)
{
    return "<child>" + std::to_string(n) + "</child>";
}
