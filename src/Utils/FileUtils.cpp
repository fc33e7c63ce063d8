/*
 * Reads whole files within a size limit, walks directory trees and reduces paths to one comparable
 * form. Reading opens first and then asks the open descriptor for type and size, so the checks and
 * the bytes concern the same file even if the name is replaced meanwhile. Failures travel as a
 * ReadStatus, which DescribeReadFailure turns into text. The path questions go through Resolved
 * and compare whole components, while the "~" conversions work on the plain text of the user
 * directory.
 */
#include "Utils/FileUtils.h"

#include "Utils/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace FileUtils {

namespace {

// Opened without blocking, so a FIFO without a writer cannot hang the caller
// before its type is known.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const char* path) : mFd(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~ReadOnlyFile()
    {
        if (mFd >= 0)
            close(mFd);
    }
    // A copy would close the same descriptor twice, perhaps one that had since been reused for
    // another file.
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int Fd() const { return mFd; }

private:
    int mFd;
};

// Reads until the end of the file or one byte past the limit.
ReadStatus ReadAll(int fd, size_t limit, size_t expected, std::vector<char>& bytes)
{
    // The spare byte lets the end be seen without growing the buffer: for an expected size of 10,
    // 11 bytes are allotted, the first read can bring 10 and the next returns 0.
    bytes.resize(std::min(expected, limit) + 1);
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            // The buffer never exceeds limit + 1 bytes, so filling it that far proves the file too
            // large without reading the rest.
            if (used > limit)
                return ReadStatus::TooLarge;
            // The buffer holds at least one byte, so doubling always grows it. With limit 10 and 6
            // bytes used, 12 is cut to 11.
            bytes.resize(std::min(limit + 1, used * 2));
        }
        const ssize_t got = read(fd, bytes.data() + used, bytes.size() - used);
        // A signal arrived before any data was transferred, so the same read is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ReadStatus::ReadError;
        if (got == 0)
            break;
        used += static_cast<size_t>(got);
    }
    if (used > limit)
        return ReadStatus::TooLarge;
    bytes.resize(used);
    return ReadStatus::Ok;
}
}  // namespace

bool FileExists(const char* path)
{
    // stat follows links, so a link whose target is gone counts as absent.
    struct stat info;
    return stat(path, &info) == 0;
}

bool FileExists(const std::string& path)
{
    return FileExists(path.c_str());
}

long GetFileSize(const char* path)
{
    // Asked of the open file rather than by seeking: a directory opens fine on
    // Linux and would report a bogus end position.
    ReadOnlyFile file(path);
    struct stat info;
    if (file.Fd() < 0 || fstat(file.Fd(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return static_cast<long>(info.st_size);
}

long GetFileSize(const std::string& path)
{
    return GetFileSize(path.c_str());
}

ReadStatus ReadRegularFile(const std::string& path, size_t limit, std::vector<char>& bytes)
{
    // Cleared first, so a refused file never leaves the caller with the content of an earlier
    // read.
    bytes.clear();
    ReadOnlyFile file(path.c_str());
    struct stat info;
    // A directory opens without error for reading, so it has to be recognised by its type.
    if (file.Fd() < 0 || fstat(file.Fd(), &info) != 0 || S_ISDIR(info.st_mode))
        return ReadStatus::CannotOpen;
    if (!S_ISREG(info.st_mode))
        return ReadStatus::NotRegular;
    // This spares the allocation for a file known to be too large. ReadAll still enforces the
    // limit, because a file may grow after fstat or, as under /proc, report size 0 and yet have
    // content.
    if (static_cast<unsigned long long>(info.st_size) > limit)
        return ReadStatus::TooLarge;
    try {
        ReadStatus status = ReadAll(file.Fd(), limit, static_cast<size_t>(info.st_size), bytes);
        if (status != ReadStatus::Ok)
            bytes.clear();
        return status;
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported as TooLarge, and partial content is dropped as for the
        // other failures.
        bytes.clear();
        return ReadStatus::TooLarge;
    }
}

std::string DescribeReadFailure(ReadStatus status, const std::string& path, size_t limit)
{
    switch (status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::CannotOpen:
        return "cannot open file " + path;
    case ReadStatus::NotRegular:
        return "cannot open file " + path + " (not a regular file)";
    case ReadStatus::TooLarge:
        return "file " + path + " is larger than " + std::to_string(limit) + " bytes";
    case ReadStatus::ReadError:
        return "error while reading file " + path;
    }
    return std::string();
}

ReadStatus CheckRegularFile(const std::string& path)
{
    // Nothing is opened, so a FIFO cannot block here, but the answer holds only for the moment of
    // the call.
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return ReadStatus::CannotOpen;
    return S_ISREG(info.st_mode) ? ReadStatus::Ok : ReadStatus::NotRegular;
}

bool RefuseNotRegular(const std::string& path)
{
    const ReadStatus status = CheckRegularFile(path);
    // A missing path or a directory also gives false, without a message, so false does not mean
    // that the file can be read.
    if (status != ReadStatus::NotRegular)
        return false;
    fprintf(stderr, "ERROR: %s\n", DescribeReadFailure(status, path, 0).c_str());
    return true;
}

// On success the caller owns the stream and closes it with fclose. On failure the descriptor is
// closed here and status is never Ok.
FILE* OpenRegularFile(const std::string& path, ReadStatus& status, size_t limit)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    // This stands unless the checks below replace it, so a failed open, a failed fstat and a
    // directory all end as CannotOpen.
    status = ReadStatus::CannotOpen;
    if (fd >= 0 && fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode))
        status = S_ISREG(info.st_mode) ? ReadStatus::Ok : ReadStatus::NotRegular;
    if (status == ReadStatus::Ok && static_cast<unsigned long long>(info.st_size) > limit)
        status = ReadStatus::TooLarge;
    // Blocking again for the reads, as a stream expects.
    FILE* file = nullptr;
    // Once fdopen succeeds the stream owns the descriptor, which is why close is called only when
    // there is no stream.
    if (status == ReadStatus::Ok && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
        file = fdopen(fd, "r");
    if (!file) {
        if (status == ReadStatus::Ok)
            status = ReadStatus::ReadError;
        if (fd >= 0)
            close(fd);
    }
    return file;
}

std::string ReadFromFile(const std::string& path)
{
    std::vector<char> bytes;
    const ReadStatus status = ReadRegularFile(path, kMaxTextFile, bytes);
    // A missing or irregular file yields an empty string silently; only a failed or oversized read
    // is printed.
    if (status == ReadStatus::ReadError || status == ReadStatus::TooLarge)
        fprintf(stderr, "Error while reading %s file\n", path.c_str());
    // The terminator gives data() a valid C string even for an empty file, and it is what ends the
    // text when the file has no NUL of its own.
    bytes.push_back('\0');
    return std::string(bytes.data());
}

bool WriteToFile(const std::string& path, const std::string& content)
{
    return SafeFile::Replace(path, content);
}

void CreateDir(const std::string& path)
{
    CreateDir(path.c_str());
}

std::vector<std::string> ListFilesInTree(const std::string& top,
                                         std::vector<std::pair<std::string, std::string>>* unlistable)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::vector<std::string> directories{top};
    std::set<fs::path> walked;
    while (!directories.empty()) {
        const std::string directory = directories.back();
        directories.pop_back();
        std::error_code error;
        const fs::path real = fs::canonical(directory, error);
        // A directory that cannot be resolved is still tried, so that the iterator below supplies
        // the error for unlistable.
        if (!error && !walked.insert(real).second)
            continue;
        // An error while stepping ends this directory only: the names already found stay in the
        // result and the walk goes on with the next one.
        for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
            const std::string fileName = entry->path().filename().string();
            if (fileName == ".svn")
                continue;
            std::error_code typeError;
            // Links are followed, so a linked directory is walked. An entry whose type cannot be
            // read, such as a broken link, is listed as a file.
            if (entry->is_directory(typeError))
                directories.push_back(directory + "/" + fileName);
            else
                files.push_back(directory + "/" + fileName);
        }
        if (error && unlistable)
            unlistable->emplace_back(directory, error.message());
    }
    return files;
}

namespace {

// The leading slash makes the suffix test in Home match a whole component: "/home/my.Quillmoor" is
// not accepted.
const std::string kUserDirName = "/.Quillmoor";

// Links are resolved for the part of the path that exists and the rest is tidied as text, so a
// file yet to be created has a name too. If that fails, only the textual clean-up is applied.
// Callers keep empty paths away.
std::filesystem::path Resolved(const std::string& path)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return error ? std::filesystem::absolute(path).lexically_normal() : full;
}

// The home directory GetUserDir expanded "~" to, or empty when it does not
// end in the user directory's name.
std::string Home()
{
    const std::string& user = GetUserDir();
    if (user.size() < kUserDirName.size() ||
        user.compare(user.size() - kUserDirName.size(), kUserDirName.size(), kUserDirName) != 0)
        return std::string();
    // "/home/user/.Quillmoor" gives "/home/user", without a closing slash.
    return user.substr(0, user.size() - kUserDirName.size());
}

}  // namespace

std::string CanonicalPath(const std::string& path)
{
    return path.empty() ? path : Resolved(path).string();
}

std::string CanonicalName(const std::string& path)
{
    if (path.empty())
        return path;
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    const std::filesystem::path full = Resolved(path);
    if (error)
        return full.string();
    // From /game, "/game/data/a.xml" becomes "data/a.xml", while "/other/b" would be "../other/b"
    // and so stays absolute, as does the working directory itself. Emptiness is tested before the
    // first component is read.
    const std::filesystem::path rest = full.lexically_relative(Resolved(here.string()));
    return rest.empty() || *rest.begin() == ".." || rest == "." ? full.string() : rest.string();
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    // Equal spellings need no disk access, and two empty paths are equal. Two hard links to one
    // file count as different.
    return a == b || (!a.empty() && !b.empty() && Resolved(a) == Resolved(b));
}

bool IsInside(const std::string& path, const std::string& directory)
{
    if (path.empty() || directory.empty())
        return false;
    const std::filesystem::path rest = Resolved(path).lexically_relative(Resolved(directory));
    // Comparing components keeps "/a/bc" out of "/a/b", since the relative path is "../bc". The
    // directory itself gives "." and counts as inside.
    return !rest.empty() && *rest.begin() != "..";
}

bool IsInsideUserDir(const std::string& path)
{
    return IsInside(path, GetUserDir());
}

std::string ToHomeRelative(const std::string& path)
{
    const std::string prefix = GetUserDir() + "/";
    // A plain prefix test: a path that reaches the user directory through another spelling or a
    // link is returned unchanged.
    if (Home().empty() || path.compare(0, prefix.size(), prefix) != 0)
        return path;
    return "~" + kUserDirName + "/" + path.substr(prefix.size());
}

std::string ExpandHome(const std::string& path)
{
    const std::string home = Home();
    if (home.empty() || path.compare(0, 2, "~/") != 0)
        return path;
    // Only the "~" is dropped, so the slash after it joins the two parts: "~/a" becomes
    // "/home/user/a".
    return home + path.substr(1);
}

}  // namespace FileUtils
