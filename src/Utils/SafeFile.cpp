#include "Utils/SafeFile.h"

#include "Utils/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace SafeFile {

namespace fs = std::filesystem;

namespace {

const int kNameTries = 100;

fs::path Absolute(const std::string& path)
{
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    return (error ? fs::path(path) : full).lexically_normal();
}

// The part of an absolute path below the user directory, as written or as
// resolved; nothing when it lies elsewhere.
std::optional<fs::path> BelowUserDir(const fs::path& path)
{
    for (const std::string& root : {FileUtils::GetUserDir(), FileUtils::ResolvedUserDir()}) {
        const fs::path rest = path.lexically_relative(Absolute(root));
        if (!rest.empty() && *rest.begin() != "..")
            return rest;
    }
    return std::nullopt;
}

std::string Reason(int error)
{
    return strerror(error);
}

// A directory inside base, never through a link; made when missing and create.
int OpenDirAt(int base, const std::string& name, bool create, std::string& why)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = openat(base, name.c_str(), flags);
    if (fd < 0 && errno == ENOENT && create && (mkdirat(base, name.c_str(), 0700) == 0 || errno == EEXIST))
        fd = openat(base, name.c_str(), flags);
    if (fd >= 0)
        return fd;
    struct stat info;
    const int error = errno;
    if (fstatat(base, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
        why = "`" + name + "' on the way is a link";
    else
        why = Reason(error);
    return -1;
}

// Walks the names from base (which stays open), each a directory and no link.
int WalkFrom(int base, const fs::path& names, bool create, std::string& why, std::string& walked)
{
    int fd = dup(base);
    if (fd < 0)
        why = Reason(errno);
    for (const fs::path& part : names) {
        if (fd < 0 || part == ".")
            continue;
        walked += (walked.empty() ? "" : "/") + part.string();
        const int next = OpenDirAt(fd, part.string(), create, why);
        close(fd);
        fd = next;
        if (fd < 0 && why.compare(0, 1, "`") == 0)
            why = "`" + walked + "' is a link";
    }
    return fd;
}

// The directory a path names: below the user directory walked from its
// resolved form without links, elsewhere opened as the system resolves it.
int OpenDirectory(const fs::path& directory, bool create, std::string& why)
{
    const std::optional<fs::path> below = BelowUserDir(directory);
    if (!below) {
        std::error_code ignored;
        if (create)
            fs::create_directories(directory, ignored);
        const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            why = Reason(errno);
        return fd;
    }
    int root = open(FileUtils::ResolvedUserDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0 && errno == ENOENT && create && mkdir(FileUtils::GetUserDir().c_str(), 0700) == 0)
        root = open(FileUtils::ResolvedUserDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        why = Reason(errno);
        return -1;
    }
    std::string walked;
    const int fd = WalkFrom(root, *below, create, why, walked);
    close(root);
    return fd;
}

// The directory holding the path's last name, and that name.
int OpenParent(const std::string& path, std::string& last, std::string& why, bool create = false)
{
    const fs::path full = Absolute(path);
    last = full.filename().string();
    if (last.empty() || last == "." || last == "..") {
        why = "not a file name";
        return -1;
    }
    return OpenDirectory(full.parent_path(), create, why);
}

std::string RandomLetters()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[8] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        static unsigned counter = 0;
        const unsigned long mix = static_cast<unsigned long>(getpid()) * 2654435761u + ++counter;
        memcpy(bytes, &mix, sizeof bytes < sizeof mix ? sizeof bytes : sizeof mix);
    }
    std::string letters;
    for (unsigned char byte : bytes)
        letters += kLetters[byte % (sizeof kLetters - 1)];
    return letters;
}

// A new file with a name no one had, in dir beside last.
int CreateUnique(int dir, const std::string& last, const std::string& suffix, std::string& name, std::string& why)
{
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        name = last + ".tmp" + std::to_string(getpid()) + "-" + RandomLetters() + suffix;
        const int fd = openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            why = Reason(errno);
            return -1;
        }
    }
    why = "no free temporary name";
    return -1;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool IsLinkAt(int dir, const std::string& name)
{
    struct stat info;
    return fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

bool IsBelowUserDir(const std::string& path)
{
    return !path.empty() && BelowUserDir(Absolute(path)).has_value();
}

bool PassesLinkBelowUserDir(const std::string& path)
{
    if (!IsBelowUserDir(path))
        return false;
    std::string last;
    std::string why;
    const int dir = OpenParent(path, last, why);
    if (dir < 0)
        return why.find("is a link") != std::string::npos;
    const bool link = IsLinkAt(dir, last);
    close(dir);
    return link;
}

Temporary::Temporary(const std::string& path, bool keepExtension)
{
    mDir = OpenParent(path, mLast, mError);
    struct stat info;
    if (mDir >= 0 && !IsBelowUserDir(path) && fstatat(mDir, mLast.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(info.st_mode)) {
        // The player's own path elsewhere: the file his link names is replaced, as he asked.
        close(mDir);
        std::error_code error;
        const fs::path target = fs::weakly_canonical(Absolute(path), error);
        mDir = error ? -1 : OpenParent(target.string(), mLast, mError);
        if (error)
            mError = error.message();
    }
    if (mDir < 0)
        return;
    // A rename would put the file in place of a device, a FIFO or a directory.
    if (fstatat(mDir, mLast.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode) &&
        !S_ISLNK(info.st_mode)) {
        mError = "not a regular file";
        return;
    }
    const std::string suffix = keepExtension ? fs::path(mLast).extension().string() : std::string();
    mFd = CreateUnique(mDir, mLast, suffix, mTemporary, mError);
}

Temporary::~Temporary()
{
    Discard();
    if (mDir >= 0)
        close(mDir);
}

void Temporary::Discard()
{
    if (mFd >= 0)
        close(mFd);
    mFd = -1;
    if (!mTemporary.empty())
        unlinkat(mDir, mTemporary.c_str(), 0);
    mTemporary.clear();
}

bool Temporary::Write(const std::string& bytes)
{
    if (mFd >= 0 && WriteAll(mFd, bytes.data(), bytes.size()))
        return true;
    mError = mFd >= 0 ? Reason(errno) : mError;
    return false;
}

std::string Temporary::Name() const
{
    return "/proc/self/fd/" + std::to_string(mDir) + "/" + mTemporary;
}

bool Temporary::Commit(bool sync)
{
    if (mFd < 0) {
        if (mError.empty())
            mError = "not open";
        return false;
    }
    bool done = !sync || fsync(mFd) == 0;
    int error = done ? 0 : errno;
    if (close(mFd) != 0 && done) {
        done = false;
        error = errno;
    }
    mFd = -1;
    if (done && renameat(mDir, mTemporary.c_str(), mDir, mLast.c_str()) == 0) {
        mTemporary.clear();
        return true;
    }
    mError = Reason(done ? errno : error);
    Discard();
    return false;
}

bool Replace(const std::string& path, const std::string& content, bool sync)
{
    return Replace(path, content.data(), content.size(), sync);
}

bool Replace(const std::string& path, const char* data, size_t size, bool sync)
{
    Temporary file(path);
    bool done = file.Fd() >= 0;
    std::string why = file.Error();
    if (done && !WriteAll(file.Fd(), data, size)) {
        done = false;
        why = Reason(errno);
    }
    if (done && !file.Commit(sync)) {
        done = false;
        why = file.Error();
    }
    if (!done)
        fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), why.c_str());
    return done;
}

bool WriteByName(const std::string& path, const std::function<bool(const std::string& name)>& write)
{
    Temporary file(path, true);
    bool done = file.Fd() >= 0 && write(file.Name()) && file.Commit();
    if (!done)
        fprintf(stderr, "Cannot write %s%s%s\n", path.c_str(), file.Error().empty() ? "" : ": ",
                file.Error().c_str());
    return done;
}

int CreateFresh(const std::string& path)
{
    std::string last;
    std::string why;
    std::string name;
    const int dir = OpenParent(path, last, why);
    int fd = dir < 0 ? -1 : CreateUnique(dir, last, std::string(), name, why);
    if (fd >= 0 && renameat(dir, name.c_str(), dir, last.c_str()) != 0) {
        why = Reason(errno);
        close(fd);
        unlinkat(dir, name.c_str(), 0);
        fd = -1;
    }
    if (dir >= 0)
        close(dir);
    if (fd < 0)
        fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), why.c_str());
    return fd;
}

bool Remove(const std::string& path)
{
    std::string last;
    std::string why;
    const int dir = OpenParent(path, last, why);
    if (dir < 0)
        return why == Reason(ENOENT);
    const bool gone = unlinkat(dir, last.c_str(), 0) == 0 || errno == ENOENT;
    close(dir);
    return gone;
}

bool MakeDir(const std::string& path)
{
    std::string last;
    std::string why;
    const int dir = OpenParent(path, last, why, true);
    bool made = dir >= 0;
    if (made) {
        struct stat info;
        const bool there = fstatat(dir, last.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        if (!there || !S_ISDIR(info.st_mode)) {
            made = (!there || unlinkat(dir, last.c_str(), 0) == 0) && mkdirat(dir, last.c_str(), 0700) == 0;
            if (!made)
                why = Reason(errno);
        }
        close(dir);
    }
    if (!made)
        fprintf(stderr, "Cannot make the directory %s: %s\n", path.c_str(), why.c_str());
    return made;
}

bool MakeDirs(const std::string& path)
{
    std::string why;
    const int dir = OpenDirectory(Absolute(path), true, why);
    if (dir < 0) {
        fprintf(stderr, "Cannot make the directory %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    close(dir);
    return true;
}

int Lock(const std::string& path, bool& held, std::string& why)
{
    held = false;
    std::string last;
    const int dir = OpenParent(path, last, why);
    if (dir < 0)
        return -1;
    // Non-blocking, so a FIFO put at the name cannot hold the start.
    int fd = openat(dir, last.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    const int error = errno;
    why = fd >= 0 ? std::string() : IsLinkAt(dir, last) ? "`" + last + "' is a link" : Reason(error);
    close(dir);
    struct stat info;
    if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)))
        why = "not a regular file";
    else if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        held = errno == EWOULDBLOCK;
        why = Reason(errno);
    }
    if (fd >= 0 && !why.empty()) {
        close(fd);
        fd = -1;
    }
    return fd;
}

bool Rename(const std::string& from, const std::string& to)
{
    std::string fromLast;
    std::string toLast;
    std::string why;
    const int fromDir = OpenParent(from, fromLast, why);
    const int toDir = fromDir < 0 ? -1 : OpenParent(to, toLast, why);
    const bool renamed = toDir >= 0 && renameat(fromDir, fromLast.c_str(), toDir, toLast.c_str()) == 0;
    const int error = errno;
    if (toDir >= 0)
        close(toDir);
    if (fromDir >= 0)
        close(fromDir);
    errno = renamed ? 0 : (error ? error : ENOENT);
    return renamed;
}

bool WriteInside(const std::string& directory, const std::string& relative, const std::string& content,
                 std::string& why)
{
    const fs::path name = fs::path(relative).lexically_normal();
    if (name.empty() || name.is_absolute() || *name.begin() == ".." || !name.has_filename()) {
        why = "a name that leaves the target directory";
        return false;
    }
    const int top = OpenDirectory(Absolute(directory), true, why);
    if (top < 0)
        return false;
    std::string walked;
    const int dir = WalkFrom(top, name.parent_path(), true, why, walked);
    close(top);
    if (dir < 0)
        return false;
    const std::string last = name.filename().string();
    std::string temporary;
    int fd = -1;
    bool written = false;
    if (IsLinkAt(dir, last))
        why = "`" + name.string() + "' is a link";
    else if ((fd = CreateUnique(dir, last, std::string(), temporary, why)) >= 0) {
        written = WriteAll(fd, content.data(), content.size());
        written = close(fd) == 0 && written;
        written = written && renameat(dir, temporary.c_str(), dir, last.c_str()) == 0;
        if (!written) {
            why = Reason(errno);
            unlinkat(dir, temporary.c_str(), 0);
        }
    }
    close(dir);
    return written;
}

}  // namespace SafeFile
