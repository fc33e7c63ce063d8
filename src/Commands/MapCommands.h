// The map command table: loading, switching, generating and saving maps, and
// the map editor's helpers. Registered by the command interpreter.
#pragma once

#include "Commands/CCommands.h"

#include <string>
#include <vector>

// Exposes the map commands as one array of rows plus the handlers behind them. The array carries
// no length; its last row is all null pointers, and a walk must stop there. In the handlers argc
// counts the command name too, so argv[0] is the name and the first argument is argv[1]. Handlers
// that take no arguments ignore both parameters.
extern CCommands::SCommandPair MapCommands[];

void CommandLoadMap(size_t argc, const std::vector<std::wstring>& argv);
void CommandNextMap(size_t argc, const std::vector<std::wstring>& argv);
void CommandSetMapLevel(size_t argc, const std::vector<std::wstring>& argv);
void CommandPreloadMap(size_t argc, const std::vector<std::wstring>& argv);
void CommandUnloadMap(size_t argc, const std::vector<std::wstring>& argv);
void CommandPrintSceneStats(size_t argc, const std::vector<std::wstring>& argv);
void CommandCreateWall(size_t argc, const std::vector<std::wstring>& argv);
void CommandShowRegion(size_t argc, const std::vector<std::wstring>& argv);
void CommandEditorHelp(size_t argc, const std::vector<std::wstring>& argv);
void CommandSaveMap(size_t argc, const std::vector<std::wstring>& argv);
void CommandSaveEmptyMap(size_t argc, const std::vector<std::wstring>& argv);
void CommandDeleteRegion(size_t argc, const std::vector<std::wstring>& argv);
void CommandGenerateRandomMap(size_t argc, const std::vector<std::wstring>& argv);
void CommandRegisterMonsterAtLair(size_t argc, const std::vector<std::wstring>& argv);
