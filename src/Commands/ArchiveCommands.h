// Handlers of the miscellaneous table's archive rows: inspect, build, load,
// save and extract the in-memory data archive of the archive reader.
// The table itself lives in MiscCommands.
#pragma once

#include <string>
#include <vector>

void CommandListVFSContents(size_t argc, const std::vector<std::wstring>& argv);
void CommandVFSContains(size_t argc, const std::vector<std::wstring>& argv);
void CommandVFSAdd(size_t argc, const std::vector<std::wstring>& argv);
void CommandVFSRemove(size_t argc, const std::vector<std::wstring>& argv);
void CommandVFSClear(size_t argc, const std::vector<std::wstring>& argv);
void CommandVFSExtract(size_t argc, const std::vector<std::wstring>& argv);
void CommandVFSLoad(size_t argc, const std::vector<std::wstring>& argv);
void CommandVFSSave(size_t argc, const std::vector<std::wstring>& argv);
