// The console commands save games need beyond the general tables: a player's
// own experience, the quest items, the quests' progress, and the bestiary's lines when no other
// table has them. Registered by CLogic.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace SaveGameCommands {

void Register();

// "add-player-xp player<n> <xp>": the levels it reaches, no skill points, no sound.
void CommandAddPlayerXP(size_t argc, const std::vector<std::wstring>& argv);
// "add-quest-item <id> <name>"
void CommandAddQuestItem(size_t argc, const std::vector<std::wstring>& argv);
// "set-quest-state <quest file> <current> <executed> <counts> <globals>": a saved quest's progress.
void CommandSetQuestState(size_t argc, const std::vector<std::wstring>& argv);
// "bestiary-add <template>"
void CommandBestiaryAdd(size_t argc, const std::vector<std::wstring>& argv);

}  // namespace SaveGameCommands
