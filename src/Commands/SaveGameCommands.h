// The save-game command table: what a save game needs beyond the logic table,
// a player's own experience, the quest items, the quests' progress and the
// latches of the map's trigger regions and the deaths still under way.
// Registered by the game logic after the logic table.
#pragma once

#include "Commands/CCommands.h"

#include <string>
#include <vector>

extern CCommands::SCommandPair SaveGameCommands[];

// "add-player-xp player<n> <xp>": the levels it reaches, no skill points, no sound.
void CommandAddPlayerXP(size_t argc, const std::vector<std::wstring>& argv);
// "add-quest-item <id> <name>"
void CommandAddQuestItem(size_t argc, const std::vector<std::wstring>& argv);
// "set-quest-state <quest file> <current> <executed> <counts> <globals>": a saved quest's progress.
void CommandSetQuestState(size_t argc, const std::vector<std::wstring>& argv);
// "latch-region-condition <region>": the region's once or never condition has
// held; the map remakes the region with its latch cleared.
void CommandLatchRegionCondition(size_t argc, const std::vector<std::wstring>& argv);
// "report-death <id> <genre>": the quests hear of the death of an object that
// was dying when the game was saved, and so was written neither as living nor
// as dead.
void CommandReportDeath(size_t argc, const std::vector<std::wstring>& argv);
