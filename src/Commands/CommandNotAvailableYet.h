// The one handler of the command rows whose subsystems are not built yet.
// Each later subsystem puts its own handler into the row; grep for this name
// to find the rows still waiting.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

void CommandNotAvailableYet(size_t argc, const std::vector<std::wstring>& argv);
