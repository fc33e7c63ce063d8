// The camera command table: scripts, cutscenes and the console steer the view
// (trail an object or the players, stop, stand on or glide to a point).
// Registered by the camera; each command creates the camera when it is missing.
#pragma once

#include "Commands/CCommands.h"

#include <string>
#include <vector>

extern CCommands::SCommandPair CameraCommands[];

void CommandTrailPhysical(size_t argc, const std::vector<std::wstring>& argv);
void CommandTrailStop(size_t argc, const std::vector<std::wstring>& argv);
void CommandSetCameraPosition(size_t argc, const std::vector<std::wstring>& argv);
void CommandTrailPlayers(size_t argc, const std::vector<std::wstring>& argv);
void CommandCameraSway(size_t argc, const std::vector<std::wstring>& argv);
