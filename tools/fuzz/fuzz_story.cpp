// Reads arbitrary bytes as the story's files: a quest, a dialog file joined
// twice into one conversation and a playlist. None may crash, and none may
// make the game allocate by what a number in it says.
#include "Audio/CPlayList.h"
#include "GUI/Dialogs/CDialogGraph.h"
#include "Logic/Quests/CQuest.h"
#include "Utils/StringUtils.h"
#include "WorldFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WorldFuzz::Start();
    const std::string path = WorldFuzz::WriteInput(data, size, ".xml");
    Quests::CQuest quest;
    quest.Load(path);
    CDialogGraph graph;
    graph.AddDialogFile(path);
    graph.AddDialogFile(path);
    graph.LoadDialogs();
    Audio::CPlayList list(false);
    list.Load(StringUtils::ConvertToWString(path));
    return 0;
}
