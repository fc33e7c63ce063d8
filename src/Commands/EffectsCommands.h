// The effects command table, registered only by "add-effect-commands": start
// the effect presets from a file, show a preset, tie an object to a particle
// point mass. Also the particle pool's counters of "particles-info".
#pragma once

#include "Commands/CCommands.h"

#include <string>
#include <vector>

extern CCommands::SCommandPair EffectsCommands[];

void CommandShowParticles(size_t argc, const std::vector<std::wstring>& argv);
void CommandParticlesInfo(size_t argc, const std::vector<std::wstring>& argv);
void CommandInitialize(size_t argc, const std::vector<std::wstring>& argv);
void CommandShowGraphicalEffect(size_t argc, const std::vector<std::wstring>& argv);
void CommandAddPhysicalToPM(size_t argc, const std::vector<std::wstring>& argv);
void CommandMessage(size_t argc, const std::vector<std::wstring>& argv);
