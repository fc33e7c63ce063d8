// The one way the game creates, replaces and deletes files. Below the user
// directory no link is followed: the walk starts at the user directory as
// resolved and opens every directory on the way with O_NOFOLLOW, so a link a
// save pack put there cannot lead a write outside. Elsewhere (a path the
// player typed) links on the way are followed, as the player asked. Every
// temporary file gets a fresh name with O_EXCL beside its target, and a
// replaced file is renamed over its name, so neither a link nor a hard link at
// the name is ever written through.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace SafeFile {

// The ending of a file written whole that waits for its partner before it
// takes its name (a save and its map copy): a later start puts one in place
// of the file it names, so a Restricted rule makes none.
extern const char kWaiting[];
// The folder below the user directory whose files (the random levels'
// blended tiles) the game takes back as its own unread: a Restricted rule
// fills it only through a Directory, as the game's generator does.
extern const char kTilesFolder[];

// Whether the path, as written or made absolute, lies below the user
// directory as written or as resolved.
bool IsBelowUserDir(const std::string& path);
// Whether a link stands on the path below the user directory, its last name
// included: a write there would leave the directory the check allowed.
bool PassesLinkBelowUserDir(const std::string& path);
// Whether something is at the path that a Restricted rule may not replace: a
// file its writes did not make (the game's, the player's) or no file at all.
bool HoldsWhatRestrictedMayNotReplace(const std::string& path);

// The rule of the writes that the lines of restricted files (a save, a shared
// map) ask for, for as long as one lives. A path is the user directory and
// what follows it as written, made lexically, walked from the directory as
// resolved without meeting a link; a path spelt any other way is refused
// before anything is opened or made. A file is new or replaces one these
// writes made; nothing else at a name is replaced or removed. Every byte is
// charged before it is written (a file or a directory made counts a block at
// least), and a write whose charge is refused is not made.
class Restricted
{
public:
    // charge: false refuses the bytes; refund: bytes charged ahead that a
    // write did not use.
    Restricted(std::function<bool(uint64_t bytes)> charge, std::function<void(uint64_t bytes)> refund);
    ~Restricted();
    Restricted(const Restricted&) = delete;
    Restricted& operator=(const Restricted&) = delete;

    static bool Active();

private:
    friend struct RestrictedAccess;
    std::function<bool(uint64_t)> mCharge;
    std::function<void(uint64_t)> mRefund;
    Restricted* mOuter;
};

// A fresh file beside its target, put in place by Commit; removed when the
// object ends uncommitted. Its name is the target's, ".tmp", the process id
// (so a later start can tell a dead game's leftovers) and random letters.
class Temporary
{
public:
    // keepExtension ends the temporary name in the target's extension, for a
    // library that picks the format by name.
    explicit Temporary(const std::string& path, bool keepExtension = false);
    // Beside name in the open directory dir, which stays the caller's.
    Temporary(int dir, const std::string& name);
    ~Temporary();
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // The open file, or -1 with Error() saying why.
    int Fd() const { return mFd; }
    const std::string& Error() const { return mError; }
    // All the bytes, or false with Error() saying why.
    bool Write(const std::string& bytes);
    bool Write(const char* data, size_t size);
    // The temporary's name through the open directory, for a library that
    // opens by name: no link on the way can be met again.
    std::string Name() const;
    // Closes the file (flushed to disk when sync) and renames it over the
    // target; false with Error() saying why.
    bool Commit(bool sync = false);

private:
    void Open(const std::string& suffix);
    void Discard();

    int mDir = -1;
    bool mOwnsDir = true;
    int mFd = -1;
    std::string mLast;
    std::string mTemporary;
    std::string mError;
    bool mLooked = true;    // the name was looked at before writing
    bool mFresh = false;    // nothing was at the name: the rename must not replace what came since
    uint64_t mPaid = 0;     // charged under a Restricted rule
    uint64_t mWritten = 0;
};

// A directory opened once for many files (a random level's tiles), each
// written from its descriptor, so no name on the way is looked up again.
class Directory
{
public:
    // Made when missing; a link or a file at its name gives way to a fresh
    // directory, as MakeDir does. Fd() is -1, after a line on standard
    // error, when it failed.
    explicit Directory(const std::string& path);
    ~Directory();
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    int Fd() const { return mFd; }
    // As Replace, for a plain name in the directory.
    bool Replace(const std::string& name, const char* data, size_t size);

private:
    std::string mPath;
    int mFd = -1;
};

// The content as the whole file, through a fresh temporary and a rename.
// False, with a line on standard error naming the file, when it failed.
bool Replace(const std::string& path, const std::string& content, bool sync = false);
bool Replace(const std::string& path, const char* data, size_t size, bool sync = false);
// A file written by a library that opens it by name (write gets a name that
// keeps the target's extension), put in place whole or not at all: what the
// library writes is caught in memory, then written with every write checked,
// flushed to disk and renamed over the path, its directory synced. False,
// with a line on standard error, when it failed; the old file stays. Under a
// Restricted rule the bytes caught are charged before any reaches the disk.
bool WriteByName(const std::string& path, const std::function<bool(const std::string& name)>& write);
// A new empty file put at the path, opened for writing; -1 with a line on
// standard error naming it.
int CreateFresh(const std::string& path);
// Removes the name (a link itself, never what it points to); true when it is
// gone, missing included.
bool Remove(const std::string& path);
// Makes the directory when missing; a link or a file at its name is replaced
// by a fresh directory. False, with a line on standard error, when it failed.
bool MakeDir(const std::string& path);
// Makes the directory and the missing ones above it; below the user
// directory a link on the way is refused. False, with a line on standard
// error, when it failed.
bool MakeDirs(const std::string& path);
// The file at the path (made when missing, never through a link below the
// user directory) opened and locked for this process, a lock the kernel
// frees when the process ends, however it ends: the descriptor, to keep open
// for as long as the lock is held. -1 with held true when another process
// holds it, or with why saying what failed.
int Lock(const std::string& path, bool& held, std::string& why);
// Flushes the directory holding the path's last name to disk: a name made or
// renamed there is on disk only then, and a power loss before could bring the
// old file back. False, with a line on standard error, when it failed.
bool SyncDirectoryOf(const std::string& path);
// Renames within the rules above; false with errno set when it failed.
bool Rename(const std::string& from, const std::string& to);
// The content at relative inside directory, creating directories on the way;
// a link anywhere inside the directory, the last name included, is refused.
// False with the reason in why, and errno EDQUOT when a Restricted rule's
// charge refused it.
bool WriteInside(const std::string& directory, const std::string& relative, const std::string& content,
                 std::string& why);

}  // namespace SafeFile
