// The logic command table: scripts, the console, new games and save games
// create, change and destroy game objects and manage the players and their
// progress. Registered by the game logic when it is created.
#pragma once

#include "Commands/CCommands.h"
#include "Commands/CommandArgs.h"

// Binds typed command names to the free functions declared below, which carry out the logic
// commands. The array is declared without a size, so code that walks it has to find the end from
// the rows themselves; the map and miscellaneous tables do this with a last row of null pointers.
// The handlers share one shape: argc is the number of words and argv holds them. In the handlers
// of the sibling tables argv[0] is the command's own name, so the first real argument is argv[1]
// and a command typed alone has an argc of 1.
extern CCommands::SCommandPair LogicCommands[];

// ObjectCommands.cpp
void CommandSetPhysicalCategory(size_t argc, const CommandArgs& argv);
// A command takes three matching pieces: a declaration here, a definition in the source file named
// above its group, and a row in LogicCommands. A handler without a row still compiles, but typing
// its name does not find it through this table.
void CommandSetPhysicalImage(size_t argc, const CommandArgs& argv);
void CommandSetPhysicalAnimation(size_t argc, const CommandArgs& argv);
void CommandSetPhysicalPosition(size_t argc, const CommandArgs& argv);
void CommandSetPhysicalVelocity(size_t argc, const CommandArgs& argv);
void CommandSpawnLoot(size_t argc, const CommandArgs& argv);
void CommandSpawnPhysical(size_t argc, const CommandArgs& argv);
void CommandSpawnPhysicalRot(size_t argc, const CommandArgs& argv);
void CommandSpawnRawPhysical(size_t argc, const CommandArgs& argv);
void CommandSpawnWeapon(size_t argc, const CommandArgs& argv);
void CommandSpawnDoor(size_t argc, const CommandArgs& argv);
void CommandDestroyPhysical(size_t argc, const CommandArgs& argv);
void CommandSetAIScheme(size_t argc, const CommandArgs& argv);
void CommandKillActor(size_t argc, const CommandArgs& argv);
void CommandGetCurrAspect(size_t argc, const CommandArgs& argv);
void CommandGetBaseAspect(size_t argc, const CommandArgs& argv);
void CommandSetBaseAspect(size_t argc, const CommandArgs& argv);
void CommandClearPhysicals(size_t argc, const CommandArgs& argv);
void CommandKillAll(size_t argc, const CommandArgs& argv);
void CommandDisplayEffectDebugData(size_t argc, const CommandArgs& argv);

// PlayerCommands.cpp
void CommandNewPlayer(size_t argc, const CommandArgs& argv);
// Handlers return nothing, so a caller cannot branch on failure. Whatever went wrong has to be
// told by the handler itself, as the map commands do with a console message before an early
// return.
void CommandSwitchControls(size_t argc, const CommandArgs& argv);
void CommandAddXP(size_t argc, const CommandArgs& argv);
void CommandGodMode(size_t argc, const CommandArgs& argv);
void CommandBuyAbility(size_t argc, const CommandArgs& argv);
void CommandSetAbility(size_t argc, const CommandArgs& argv);
void CommandAddSkillPoints(size_t argc, const CommandArgs& argv);
void CommandForceBuyAbility(size_t argc, const CommandArgs& argv);
void CommandSetActiveAbility(size_t argc, const CommandArgs& argv);
void CommandSetSlotAbility(size_t argc, const CommandArgs& argv);
void CommandDisplayAbilities(size_t argc, const CommandArgs& argv);
void CommandGetPinnedAbis(size_t argc, const CommandArgs& argv);
void CommandDoDefaultAttack(size_t argc, const CommandArgs& argv);
void CommandRandomizeDefaultAttack(size_t argc, const CommandArgs& argv);
void CommandSetDifficultyFactor(size_t argc, const CommandArgs& argv);
void CommandSetScore(size_t argc, const CommandArgs& argv);
void CommandShowScore(size_t argc, const CommandArgs& argv);
void CommandAddScore(size_t argc, const CommandArgs& argv);

// StoryCommands.cpp
void CommandDefineQuestFlag(size_t argc, const CommandArgs& argv);
void CommandUndefQuestFlag(size_t argc, const CommandArgs& argv);
void CommandBestiaryAdd(size_t argc, const CommandArgs& argv);
void CommandPlayCutscene(size_t argc, const CommandArgs& argv);
void CommandAddAchievement(size_t argc, const CommandArgs& argv);
void CommandShowFPS(size_t argc, const CommandArgs& argv);

// BossCommands.cpp
void CommandSetBoss(size_t argc, const CommandArgs& argv);
void CommandStartBossFight(size_t argc, const CommandArgs& argv);
void CommandShowBoidDebug(size_t argc, const CommandArgs& argv);
