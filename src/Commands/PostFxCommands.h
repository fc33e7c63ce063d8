// The miscellaneous table's "toggle-fx": makes the five post effects on its
// first run, then switches them, their mode and the fade.
#pragma once

#include <string>
#include <vector>

void CommandPostFx(size_t argc, const std::vector<std::wstring>& argv);
