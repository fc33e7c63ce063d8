#include "Utils/SafeFile.h"

#include "Utils/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

namespace SafeFile {

namespace fs = std::filesystem;

struct RestrictedAccess
{
    static bool Charge(uint64_t bytes) { return gActive->mCharge(bytes); }
    static void Refund(uint64_t bytes) { gActive->mRefund(bytes); }
    static Restricted* gActive;
};

Restricted* RestrictedAccess::gActive = nullptr;

const char kWaiting[] = ".new";
const char kTilesFolder[] = "generated_tiles";

namespace {

const int kNameTries = 100;
// What a file or a directory takes on the disk however little it holds.
const uint64_t kBlock = 4096;

// The files restricted writes made, by identity, with the size and the time
// they were left with: a number reused for another file does not match.
std::map<std::pair<dev_t, ino_t>, std::pair<off_t, long long>>& MadeFiles()
{
    static std::map<std::pair<dev_t, ino_t>, std::pair<off_t, long long>> made;
    return made;
}

long long Nanoseconds(const struct timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

bool MadeByRestricted(const struct stat& info)
{
    const auto found = MadeFiles().find({info.st_dev, info.st_ino});
    return S_ISREG(info.st_mode) && found != MadeFiles().end() &&
           found->second == std::make_pair(info.st_size, Nanoseconds(info.st_mtim));
}

void RecordMade(int fd)
{
    struct stat info;
    if (fstat(fd, &info) == 0)
        MadeFiles()[{info.st_dev, info.st_ino}] = {info.st_size, Nanoseconds(info.st_mtim)};
}

// A name the game's own start would put in place of another file.
bool IsWaitingName(const std::string& last, std::string& why)
{
    const size_t ending = sizeof kWaiting - 1;
    if (last.size() <= ending || last.compare(last.size() - ending, ending, kWaiting) != 0)
        return false;
    why = "`" + last + "' is the name of a save waiting to be put in place";
    errno = EEXIST;
    return true;
}

// Whether a Restricted rule may put its file at the name last, replacing what
// is there (there: null for nothing).
bool MayReplace(const std::string& last, const struct stat* there, std::string& why)
{
    if (!Restricted::Active())
        return true;
    if (IsWaitingName(last, why))
        return false;
    if (!there || MadeByRestricted(*there))
        return true;
    why = "`" + last + "' is there, and no restricted line made it";
    errno = EEXIST;
    return false;
}

// The same for the name last in dir, as it stands now.
bool MayReplaceAt(int dir, const std::string& last, std::string& why)
{
    struct stat info;
    const bool there = Restricted::Active() && fstatat(dir, last.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    return MayReplace(last, there ? &info : nullptr, why);
}

// Charges refused so far, so a caller can tell the bound from other failures.
unsigned gRefusedCharges = 0;

// True, with nothing charged, when no Restricted rule lives.
bool Charge(uint64_t bytes, std::string& why)
{
    if (!Restricted::Active() || bytes == 0 || RestrictedAccess::Charge(bytes))
        return true;
    ++gRefusedCharges;
    why = "more than restricted lines may write";
    errno = EDQUOT;
    return false;
}

fs::path Absolute(const std::string& path)
{
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    return (error ? fs::path(path) : full).lexically_normal();
}

// The part of an absolute path below the user directory, as written or as
// resolved; nothing when it lies elsewhere.
std::optional<fs::path> BelowUserDir(const fs::path& path, const std::string& resolved)
{
    for (const std::string& root : {FileUtils::GetUserDir(), resolved}) {
        const fs::path rest = path.lexically_relative(Absolute(root));
        if (!rest.empty() && *rest.begin() != "..")
            return rest;
    }
    return std::nullopt;
}

// Whether a Restricted rule is kept out of the directory, given as the part below the user directory.
bool KeptFromRestricted(const fs::path& below, std::string& why)
{
    if (!Restricted::Active() || below.empty() || *below.begin() != kTilesFolder)
        return false;
    why = std::string("`") + kTilesFolder + "' holds the game's own tiles";
    errno = EPERM;
    return true;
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
    if (fd < 0 && errno == ENOENT && create) {
        if (!Charge(kBlock, why))
            return -1;
        if (mkdirat(base, name.c_str(), 0700) == 0 || errno == EEXIST)
            fd = openat(base, name.c_str(), flags);
    }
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

// The directory at the names below base in one call that neither meets a
// link nor leaves base; -1 with errno, ENOSYS where the kernel lacks the call.
int OpenBeneath(int base, const fs::path& names)
{
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
    static bool missing = false;
    if (!missing) {
        struct open_how how = {};
        how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const int fd =
            static_cast<int>(syscall(SYS_openat2, base, names.empty() ? "." : names.c_str(), &how, sizeof how));
        if (fd >= 0 || errno != ENOSYS)
            return fd;
        missing = true;
    }
#else
    (void)base;
    (void)names;
#endif
    errno = ENOSYS;
    return -1;
}

// The directory a path names: below the user directory walked from its
// resolved form without links, elsewhere opened as the system resolves it
// (refused under a Restricted rule).
int OpenDirectory(const fs::path& directory, bool create, std::string& why)
{
    const std::string resolved = FileUtils::ResolvedUserDir();
    const std::optional<fs::path> below = BelowUserDir(directory, resolved);
    if (!below && Restricted::Active()) {
        why = "not spelt below the user directory";
        errno = EPERM;
        return -1;
    }
    if (below && KeptFromRestricted(*below, why))
        return -1;
    if (!below) {
        std::error_code ignored;
        if (create)
            fs::create_directories(directory, ignored);
        const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            why = Reason(errno);
        return fd;
    }
    int root = open(resolved.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0 && errno == ENOENT && create && Charge(kBlock, why) && mkdir(FileUtils::GetUserDir().c_str(), 0700) == 0)
        root = open(FileUtils::ResolvedUserDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        if (why.empty())
            why = Reason(errno);
        return -1;
    }
    // One call where the kernel has it; the walk where it has not, and to make
    // what is missing or to name the link met.
    int fd = OpenBeneath(root, *below == "." ? fs::path() : *below);
    if (fd < 0) {
        std::string walked;
        fd = WalkFrom(root, *below, create, why, walked);
    }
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

// Seeded once from the system, then mixed (splitmix64): a call to the system
// per name was a sixth of the cost of a small file.
std::string RandomLetters()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static uint64_t state = [] {
        uint64_t seed = 0;
        if (getrandom(&seed, sizeof seed, 0) != static_cast<ssize_t>(sizeof seed))
            seed = static_cast<uint64_t>(getpid()) * 2654435761u ^ static_cast<uint64_t>(time(nullptr));
        return seed;
    }();
    uint64_t mix = (state += 0x9e3779b97f4a7c15ULL);
    mix = (mix ^ (mix >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mix = (mix ^ (mix >> 27)) * 0x94d049bb133111ebULL;
    mix ^= mix >> 31;
    std::string letters;
    for (int i = 0; i < 8; ++i, mix >>= 8)
        letters += kLetters[(mix & 0xff) % (sizeof kLetters - 1)];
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

// What a library writes to a file it opens by name, caught in memory: the name
// is a fresh FIFO beside the target (ending in its extension, by which the
// library picks the format), drained by a thread while the library writes. So
// a full disk cannot cut the bytes short unseen, as the library's own writes
// would: they are written, and checked, only once they are all known.
bool CaptureByName(const std::string& path, const std::function<bool(const std::string& name)>& write,
                   std::string& bytes, std::string& why)
{
    std::string last;
    const int dir = OpenParent(path, last, why);
    if (dir < 0)
        return false;
    const std::string extension = fs::path(last).extension().string();
    std::string name;
    bool made = false;
    for (int attempt = 0; attempt < kNameTries && !made; ++attempt) {
        name = last + ".tmp" + std::to_string(getpid()) + "-" + RandomLetters() + extension;
        made = mkfifoat(dir, name.c_str(), 0600) == 0;
        if (!made && errno != EEXIST)
            break;
    }
    if (!made) {
        why = errno == EEXIST ? "no free temporary name" : Reason(errno);
        close(dir);
        return false;
    }
    // The reader first, without waiting; the keeper holds the FIFO open, so
    // the reader sees its end only once the library is done (or never came).
    const int reader = openat(dir, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    const int keeper = reader < 0 ? -1 : openat(dir, name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    bool wrote = false;
    if (keeper < 0 || fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) & ~O_NONBLOCK) != 0) {
        why = Reason(errno);
        if (keeper >= 0)
            close(keeper);
    } else {
        std::thread drain;
        bool drained = true;
        try {
            drain = std::thread([reader, &bytes, &drained] {
                char buffer[1 << 16];
                for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) != 0;) {
                    if (got > 0) {
                        bytes.append(buffer, static_cast<size_t>(got));
                    } else if (errno != EINTR) {
                        drained = false;
                        break;
                    }
                }
            });
            wrote = write("/proc/self/fd/" + std::to_string(dir) + "/" + name);
            why = wrote ? std::string() : "its writer failed";
        } catch (const std::exception& error) {
            why = error.what();
        }
        close(keeper);
        if (drain.joinable())
            drain.join();
        if (wrote && (!drained || bytes.empty())) {
            wrote = false;
            why = drained ? "its writer wrote nothing" : "what its writer wrote could not be read back";
        }
    }
    if (reader >= 0)
        close(reader);
    unlinkat(dir, name.c_str(), 0);
    close(dir);
    return wrote;
}

bool IsLinkAt(int dir, const std::string& name)
{
    struct stat info;
    return fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

bool IsBelowUserDir(const std::string& path)
{
    return !path.empty() && BelowUserDir(Absolute(path), FileUtils::ResolvedUserDir()).has_value();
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

bool HoldsWhatRestrictedMayNotReplace(const std::string& path)
{
    std::string last;
    std::string why;
    const int dir = OpenParent(path, last, why);
    if (dir < 0)
        return false;
    struct stat info;
    const bool held = fstatat(dir, last.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(info.st_mode) &&
                      !MadeByRestricted(info);
    close(dir);
    return held;
}

Restricted::Restricted(std::function<bool(uint64_t bytes)> charge, std::function<void(uint64_t bytes)> refund)
    : mCharge(std::move(charge)), mRefund(std::move(refund)), mOuter(RestrictedAccess::gActive)
{
    RestrictedAccess::gActive = this;
}

Restricted::~Restricted()
{
    RestrictedAccess::gActive = mOuter;
}

bool Restricted::Active()
{
    return RestrictedAccess::gActive != nullptr;
}

Temporary::Temporary(const std::string& path, bool keepExtension)
{
    mDir = OpenParent(path, mLast, mError);
    struct stat info;
    if (mDir >= 0 && fstatat(mDir, mLast.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode) &&
        !IsBelowUserDir(path)) {
        // The player's own path elsewhere: the file his link names is replaced, as he asked.
        close(mDir);
        std::error_code error;
        const fs::path target = fs::weakly_canonical(Absolute(path), error);
        mDir = error ? -1 : OpenParent(target.string(), mLast, mError);
        if (error)
            mError = error.message();
    }
    Open(keepExtension ? fs::path(mLast).extension().string() : std::string());
}

Temporary::Temporary(int dir, const std::string& name) : mDir(dir), mOwnsDir(false), mLast(name)
{
    if (dir < 0)
        mError = "its directory is not open";
    // Most of a folder's files are new (a level's tiles): the name is looked
    // at only when the rename finds it taken.
    mLooked = Restricted::Active();
    Open(std::string());
}

void Temporary::Open(const std::string& suffix)
{
    if (mDir < 0)
        return;
    if (!mLooked) {
        mFresh = true;
        mFd = CreateUnique(mDir, mLast, suffix, mTemporary, mError);
        return;
    }
    // A rename would put the file in place of a device, a FIFO or a directory.
    struct stat info;
    mFresh = fstatat(mDir, mLast.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0;
    if (!mFresh && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        mError = "not a regular file";
        return;
    }
    if (!MayReplace(mLast, mFresh ? nullptr : &info, mError))
        return;
    if (Restricted::Active()) {
        if (!Charge(kBlock, mError))
            return;
        mPaid = kBlock;
    }
    mFd = CreateUnique(mDir, mLast, suffix, mTemporary, mError);
}

Temporary::~Temporary()
{
    Discard();
    if (mDir >= 0 && mOwnsDir)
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
    return Write(bytes.data(), bytes.size());
}

bool Temporary::Write(const char* data, size_t size)
{
    // Under a Restricted rule the bytes are charged first; refused, the file is dropped whole.
    const uint64_t after = mWritten + size;
    if (mFd >= 0 && Restricted::Active() && after > mPaid) {
        if (!Charge(after - mPaid, mError)) {
            Discard();
            return false;
        }
        mPaid = after;
    }
    if (mFd >= 0 && WriteAll(mFd, data, size)) {
        mWritten = after;
        return true;
    }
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
    const bool restricted = Restricted::Active();
    if (restricted)
        RecordMade(mFd);
    bool done = !sync || fsync(mFd) == 0;
    int error = done ? 0 : errno;
    if (close(mFd) != 0 && done) {
        done = false;
        error = errno;
    }
    mFd = -1;
    // A restricted write that found no file takes none that came since.
    int moved = -1;
    if (done && mFresh && (restricted || !mLooked)) {
        moved = renameat2(mDir, mTemporary.c_str(), mDir, mLast.c_str(), RENAME_NOREPLACE);
        error = moved == 0 ? 0 : errno;
    }
    // The name taken where it was not looked at, or a file system that cannot tell.
    const bool taken = moved != 0 && error == EEXIST && !mLooked;
    struct stat info;
    if (taken && fstatat(mDir, mLast.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode) &&
        !S_ISLNK(info.st_mode)) {
        mError = "not a regular file";
        Discard();
        return false;
    }
    if (done && (!(mFresh && (restricted || !mLooked)) || taken || (moved != 0 && error == EINVAL))) {
        moved = renameat(mDir, mTemporary.c_str(), mDir, mLast.c_str());
        error = moved == 0 ? 0 : errno;
    }
    if (moved == 0) {
        mTemporary.clear();
        return true;
    }
    mError = Reason(error);
    Discard();
    return false;
}

bool Replace(const std::string& path, const std::string& content, bool sync)
{
    return Replace(path, content.data(), content.size(), sync);
}

namespace {

bool WriteWhole(Temporary& file, const char* data, size_t size, bool sync, const std::string& path)
{
    const bool done = file.Fd() >= 0 && file.Write(data, size) && file.Commit(sync);
    if (!done)
        fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), file.Error().c_str());
    return done;
}

}  // namespace

bool Replace(const std::string& path, const char* data, size_t size, bool sync)
{
    Temporary file(path);
    return WriteWhole(file, data, size, sync, path);
}

bool WriteByName(const std::string& path, const std::function<bool(const std::string& name)>& write)
{
    std::string bytes;
    std::string why;
    if (CaptureByName(path, write, bytes, why))
        return Replace(path, bytes.data(), bytes.size(), true) && SyncDirectoryOf(path);
    fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), why.c_str());
    return false;
}

int CreateFresh(const std::string& path)
{
    std::string last;
    std::string why;
    std::string name;
    const int dir = OpenParent(path, last, why);
    int fd = dir < 0 || !MayReplaceAt(dir, last, why) ? -1 : CreateUnique(dir, last, std::string(), name, why);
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
    const bool gone = (MayReplaceAt(dir, last, why) && unlinkat(dir, last.c_str(), 0) == 0) || errno == ENOENT;
    close(dir);
    return gone;
}

namespace {

// The directory made at the path, opened; -1 with why.
int MakeDirAt(const std::string& path, std::string& why)
{
    std::string last;
    const int dir = OpenParent(path, last, why, true);
    if (dir < 0)
        return -1;
    struct stat info;
    const bool there = fstatat(dir, last.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    bool made = there && S_ISDIR(info.st_mode);
    if (!made && MayReplaceAt(dir, last, why) && Charge(kBlock, why)) {
        made = (!there || unlinkat(dir, last.c_str(), 0) == 0) && mkdirat(dir, last.c_str(), 0700) == 0;
        if (!made)
            why = Reason(errno);
    }
    const int fd = made ? openat(dir, last.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (made && fd < 0)
        why = Reason(errno);
    close(dir);
    return fd;
}

}  // namespace

bool MakeDir(const std::string& path)
{
    std::string why;
    const int fd = MakeDirAt(path, why);
    if (fd < 0) {
        fprintf(stderr, "Cannot make the directory %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    close(fd);
    return true;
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

bool SyncDirectoryOf(const std::string& path)
{
    std::string last;
    std::string why;
    const int dir = OpenParent(path, last, why);
    const bool synced = dir >= 0 && fsync(dir) == 0;
    if (dir >= 0 && !synced)
        why = Reason(errno);
    if (dir >= 0)
        close(dir);
    if (!synced)
        fprintf(stderr, "Cannot put %s on disk: %s\n", path.c_str(), why.c_str());
    return synced;
}

bool Rename(const std::string& from, const std::string& to)
{
    std::string fromLast;
    std::string toLast;
    std::string why;
    const int fromDir = OpenParent(from, fromLast, why);
    const int toDir = fromDir < 0 ? -1 : OpenParent(to, toLast, why);
    // Moving a file away removes it from its name: under a Restricted rule
    // both ends must be what its writes made (or nothing).
    const bool renamed = toDir >= 0 && MayReplaceAt(fromDir, fromLast, why) && MayReplaceAt(toDir, toLast, why) &&
                         renameat(fromDir, fromLast.c_str(), toDir, toLast.c_str()) == 0;
    const int error = errno;
    if (toDir >= 0)
        close(toDir);
    if (fromDir >= 0)
        close(fromDir);
    errno = renamed ? 0 : (error ? error : ENOENT);
    return renamed;
}

namespace {

bool PutInside(const std::string& directory, const std::string& relative, const std::string& content,
               std::string& why)
{
    const fs::path name = fs::path(relative).lexically_normal();
    if (name.empty() || name.is_absolute() || *name.begin() == ".." || !name.has_filename()) {
        why = "a name that leaves the target directory";
        return false;
    }
    const fs::path full = Absolute(directory);
    if (Restricted::Active()) {
        const std::optional<fs::path> below = BelowUserDir(full / name.parent_path(), FileUtils::ResolvedUserDir());
        if (below && KeptFromRestricted(below->lexically_normal(), why))
            return false;
    }
    const int top = OpenDirectory(full, true, why);
    if (top < 0)
        return false;
    std::string walked;
    const int dir = WalkFrom(top, name.parent_path(), true, why, walked);
    close(top);
    if (dir < 0)
        return false;
    const std::string last = name.filename().string();
    bool written = false;
    if (IsLinkAt(dir, last)) {
        why = "`" + name.string() + "' is a link";
    } else {
        Temporary file(dir, last);
        written = file.Fd() >= 0 && file.Write(content) && file.Commit();
        if (!written)
            why = file.Error();
    }
    close(dir);
    return written;
}

}  // namespace

bool WriteInside(const std::string& directory, const std::string& relative, const std::string& content,
                 std::string& why)
{
    const unsigned refused = gRefusedCharges;
    const bool written = PutInside(directory, relative, content, why);
    errno = gRefusedCharges != refused ? EDQUOT : 0;
    return written;
}

Directory::Directory(const std::string& path) : mPath(path)
{
    std::string why;
    mFd = MakeDirAt(path, why);
    if (mFd < 0)
        fprintf(stderr, "Cannot make the directory %s: %s\n", path.c_str(), why.c_str());
}

Directory::~Directory()
{
    if (mFd >= 0)
        close(mFd);
}

bool Directory::Replace(const std::string& name, const char* data, size_t size)
{
    Temporary file(mFd, name);
    return WriteWhole(file, data, size, false, mPath + "/" + name);
}

}  // namespace SafeFile
