// The displayable command table: scripts and cutscenes put one free-standing
// world sprite on the map and show an image or an animation on it. Registered
// by the animation manager. The commands print nothing; too few arguments or a
// sprite without a running animation make them do nothing.
#pragma once

#include "Commands/CCommands.h"

#include <string>
#include <vector>

class CDisplayable;

extern CCommands::SCommandPair AnimCommands[];

// The sprite of the last spawn-displayable; the drawing list keeps earlier ones.
extern CDisplayable* gTextDisplayable;

void CommandSpawnDisplayable(size_t argc, const std::vector<std::wstring>& argv);
void CommandSetDisplayableImage(size_t argc, const std::vector<std::wstring>& argv);
void CommandSetDisplayablePosition(size_t argc, const std::vector<std::wstring>& argv);
void CommandSetDisplayableCenter(size_t argc, const std::vector<std::wstring>& argv);
void CommandSetDisplayableScale(size_t argc, const std::vector<std::wstring>& argv);
void CommandSetDisplayableRect(size_t argc, const std::vector<std::wstring>& argv);
void CommandSetDisplayableAnimation(size_t argc, const std::vector<std::wstring>& argv);
void CommandSetDisplayableAnimationPlay(size_t argc, const std::vector<std::wstring>& argv);
void CommandSetDisplayableAnimationStop(size_t argc, const std::vector<std::wstring>& argv);
void CommandSetDisplayableAnimationLoop(size_t argc, const std::vector<std::wstring>& argv);
void CommandSetDisplayableAnimationRewindTo(size_t argc, const std::vector<std::wstring>& argv);
