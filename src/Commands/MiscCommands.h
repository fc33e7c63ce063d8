// The miscellaneous command table: scripts, printing, pausing, time scaling,
// new games and the game-logic state; the media and archive rows' handlers
// are in MediaCommands and ArchiveCommands.
#pragma once

#include "Commands/CCommands.h"

#include <string>
#include <vector>

extern CCommands::SCommandPair MiscCommands[];

// Argument 1 and every further argument joined by single blanks: a path that
// the interpreter split at its blanks is whole again.
std::wstring MergeArguments(const std::vector<std::wstring>& argv);

void CommandExec(size_t argc, const std::vector<std::wstring>& argv);
// No script is running: for a run that starts over.
void ResetScriptDepth();
void CommandCleanConsole(size_t argc, const std::vector<std::wstring>& argv);
void CommandQuit(size_t argc, const std::vector<std::wstring>& argv);
void CommandEcho(size_t argc, const std::vector<std::wstring>& argv);
void CommandPause(size_t argc, const std::vector<std::wstring>& argv);
void CommandUnpause(size_t argc, const std::vector<std::wstring>& argv);
void CommandFreeze(size_t argc, const std::vector<std::wstring>& argv);
void CommandUnfreeze(size_t argc, const std::vector<std::wstring>& argv);
void CommandSetLogicState(size_t argc, const std::vector<std::wstring>& argv);
void CommandClearLogic(size_t argc, const std::vector<std::wstring>& argv);
void CommandTime(size_t argc, const std::vector<std::wstring>& argv);
void CommandStartNewGame(size_t argc, const std::vector<std::wstring>& argv);
// Makes the GUI root when there is none yet.
void CommandShowGui(size_t argc, const std::vector<std::wstring>& argv);
// "true" or "1" shows the pointer, "false" or "0" hides it unless a player aims with the mouse.
void CommandShowCursor(size_t argc, const std::vector<std::wstring>& argv);
void CommandGuiShowMenu(size_t argc, const std::vector<std::wstring>& argv);
// "true" or "1" shows the console's loading picture, "false" or "0" hides it.
void CommandShowLoadingScreen(size_t argc, const std::vector<std::wstring>& argv);
// Player 0's chooser, hidden; with option words it shows them with a handler that prints the pick.
void CommandGuiCreateChooser(size_t argc, const std::vector<std::wstring>& argv);
void CommandExitToMainMenu(size_t argc, const std::vector<std::wstring>& argv);
