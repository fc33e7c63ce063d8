// The story rows of the logic table: quest flags and the bestiary; dialogs,
// cutscenes, achievements, bosses and the debug displays join them here.
#include "Commands/LogicCommands.h"

#include "Commands/CommandConsole.h"
#include "Logic/CBestiary.h"
#include "Logic/Quests/CQuestManager.h"
#include "Utils/StringUtils.h"

using CommandConsole::Console;

// Flags keep the case and the characters in which they are typed.
void CommandDefineQuestFlag(size_t argc, const CommandArgs& argv)
{
    if (argc < 2) {
        Console()->Printf(L"usage: define-quest-flag flag");
        return;
    }
    Quests::CQuestManager::GetSingleton()->DefineFlag(argv[1]);
}

void CommandUndefQuestFlag(size_t argc, const CommandArgs& argv)
{
    if (argc < 2) {
        Console()->Printf(L"usage: undef-quest-flag flag");
        return;
    }
    Quests::CQuestManager::GetSingleton()->UndefFlag(argv[1]);
}

void CommandBestiaryAdd(size_t argc, const CommandArgs& argv)
{
    if (argc < 2) {
        Console()->Printf(L"usage: %ls template-path", argv[0].c_str());
        return;
    }
    CBestiary::GetSingleton()->EnableMonster(StringUtils::ConvertToString(argv[1]));
}
