// File existence, size, whole-file reading and writing, directory creation and
// the user directory.
#pragma once

#include <string>

namespace FileUtils {

// True for any entry of that path, directories included.
bool FileExists(const char* path);
bool FileExists(const std::string& path);

// Bytes in the file; 0 when it cannot be opened or is not a regular file.
long GetFileSize(const char* path);
long GetFileSize(const std::string& path);

// The whole file up to its first NUL byte; empty when it cannot be opened.
std::string ReadFromFile(const std::string& path);
// True only when every byte reached the file, flushed and closed.
bool WriteToFile(const std::string& path, const std::string& content);

// Prints the creation line, then creates the directory with mode 0700; the result is not reported.
void CreateDir(const char* path);
void CreateDir(const std::string& path);

// The shell expansion of "~/.Quillmoor", done once per process.
std::string& GetUserDir();

}  // namespace FileUtils
