// File existence, size, whole-file reading and writing, directory creation and
// the user directory.
#pragma once

#include <string>

namespace FileUtils {

bool FileExists(const char* path);
bool FileExists(const std::string& path);

// Prints the creation line, then creates the directory with mode 0700; the result is not reported.
void CreateDir(const char* path);
void CreateDir(const std::string& path);

// The shell expansion of "~/.Quillmoor", done once per process.
std::string& GetUserDir();

}  // namespace FileUtils
