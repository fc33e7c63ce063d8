// File existence, size, whole-file reading and writing, directory creation and
// the user directory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace FileUtils {

// True for any entry of that path, directories included.
bool FileExists(const char* path);
bool FileExists(const std::string& path);

// Bytes in the file; 0 when it cannot be opened or is not a regular file.
long GetFileSize(const char* path);
long GetFileSize(const std::string& path);

// The most a text file of the game (a script, a save, a map) may hold.
const size_t kMaxTextFile = size_t(64) << 20;

enum class ReadStatus
{
    Ok,
    CannotOpen,  // missing, unreadable, or a directory
    NotRegular,  // a FIFO, a device or a socket: reading could block or never end
    TooLarge,
    ReadError
};

// The whole of a regular file, at most limit bytes of it. Anything else is
// refused before a byte is read, so a FIFO or /dev/zero can neither block nor
// fill memory.
ReadStatus ReadRegularFile(const std::string& path, size_t limit, std::vector<char>& bytes);
// A short reason for a failed read, naming the path.
std::string DescribeReadFailure(ReadStatus status, const std::string& path, size_t limit);

// Ok for a regular file, NotRegular for a FIFO, a device or a socket, which a
// reader opening it by name could wait on for ever, CannotOpen otherwise.
ReadStatus CheckRegularFile(const std::string& path);
// True, after a line naming the file on standard error, when the path is
// there but no regular file; for readers that hand the name to a library.
bool RefuseNotRegular(const std::string& path);
// A regular file of at most limit bytes opened for reading, or null with the
// status: the open never blocks, whatever the path names, and the type and
// size are those of the file opened.
FILE* OpenRegularFile(const std::string& path, ReadStatus& status, size_t limit = SIZE_MAX);

// The whole file up to its first NUL byte; empty when it cannot be opened, is
// not a regular file or is larger than 64 MiB.
std::string ReadFromFile(const std::string& path);
// The content as the whole file, through a fresh temporary renamed over it;
// true only when every byte reached it.
bool WriteToFile(const std::string& path, const std::string& content);

// Prints the creation line, then creates the directory with mode 0700; the result is not reported.
void CreateDir(const char* path);
void CreateDir(const std::string& path);

// The shell expansion of "~/.Quillmoor", done once per process.
std::string& GetUserDir();
// The user directory with its links resolved (a player may keep it on another
// disk), absolute: resolved once, and again only when another directory took
// its name. What lies below it is opened from here, without links.
std::string ResolvedUserDir();

// The path made absolute from the working directory, with "..", "." and
// links resolved as far as they exist: the one name of a file, however it
// is spelt.
std::string CanonicalPath(const std::string& path);
// The canonical path, relative to the working directory when it lies there
// ("./data/maps/../maps/a.xml" is "data/maps/a.xml"): one key per file.
std::string CanonicalName(const std::string& path);
// Whether two paths name one file, however each is spelt.
bool IsSameFile(const std::string& a, const std::string& b);
// Whether the path's canonical form lies in the directory's (or is it).
bool IsInside(const std::string& path, const std::string& directory);
// Whether the path's canonical form lies in the user directory.
bool IsInsideUserDir(const std::string& path);
// A path in the user directory as "~/.Quillmoor/" and the rest, so that
// files naming it keep working when the home directory moves; any other
// path unchanged.
std::string ToHomeRelative(const std::string& path);
// A leading "~/" as the home directory of GetUserDir; any other path unchanged.
std::string ExpandHome(const std::string& path);

// Every file under the directory, depth first with a stack of directories,
// each listed in the order the file system gives; ".svn" entries are skipped
// and a directory reached again through a link is walked once. Directories
// that cannot be listed go to unlistable, with the reason, when it is given.
std::vector<std::string> ListFilesInTree(const std::string& top,
                                         std::vector<std::pair<std::string, std::string>>* unlistable = nullptr);

}  // namespace FileUtils
