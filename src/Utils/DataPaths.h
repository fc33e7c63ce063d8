// Where a data path ("data/...") is read from: the mod directory's copy when
// there is one, then the plain file; the archive reader adds "data.vfs" as the
// last place. Every reader of data files (XML, archive, resource cache) asks here.
#pragma once

#include <string>
#include <vector>

namespace DataPaths {

// Empty, or the -mod directory followed by "/"; CGameOptions::mModDir is this string.
std::string& ModDir();

// The paths to try, in order: the mod copy when it exists, then the plain path
// (always last, whether it exists or not, so a reader's failure names it).
std::vector<std::string> Candidates(const std::string& path);
// The first candidate that exists on disk; empty when none does.
std::string FindOnDisk(const std::string& path);

// Whether the file is the game's own: its canonical path lies in the data
// directory (of the working directory) or the mod directory, and not in the
// user directory. Anything else (a save, its map copy, a shared map, a file a
// save names) may run console lines only with their writing kept inside the
// user directory.
bool IsGameData(const std::string& path);

}  // namespace DataPaths
