// The story and debug rows of the logic table: cutscenes, quest flags,
// achievements, the bestiary and the frame-rate display; dialogs and bosses
// join them here.
#include "Commands/LogicCommands.h"

#include "Achievements/CAchievementManager.h"
#include "CGame.h"
#include "Commands/CommandConsole.h"
#include "GUI/Cutscene/CCutscenePlayer.h"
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

void CommandPlayCutscene(size_t argc, const CommandArgs& argv)
{
    if (argc < 2) {
        Console()->Printf(L"usage: %ls cutscene-path", argv[0].c_str());
        return;
    }
    GUI::CCutscenePlayer::GetSingleton()->PlayCutscene(NarrowArgument(argv[1]));
}

void CommandAddAchievement(size_t argc, const CommandArgs& argv)
{
    CAchievementManager::GetSingleton()->AddAchievement(argc, argv);
}

// Without a word it turns the display over; any word but "on" switches it off.
void CommandShowFPS(size_t argc, const CommandArgs& argv)
{
    CGame* game = CGame::GetSingleton();
    game->SetShowingFps(argc < 2 ? !game->IsShowingFps() : argv[1] == L"on");
    Console()->Printf(L"Showing FPS: %ls", game->IsShowingFps() ? L"on" : L"off");
}
