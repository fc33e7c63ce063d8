// The data archive "data.vfs": serves the bytes stored under a data path (the
// mod directory's file, else the plain file, else the archived one found by
// the path's 64-bit hash), and builds, saves and extracts archives for the
// developer console. Opening an archive decompresses every listed file into
// memory, so later requests are a map lookup and one copy.
#pragma once

#include "Utils/CSingleton.h"
#include "VFS/VFSEntry.h"
#include "VFS/VFSFile.h"
#include "VFS/VFSHeader.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace System {
namespace IO {

class VFSReader : public CSingleton<VFSReader>
{
public:
    // The most one archived or added file may hold.
    static constexpr uint64_t kMaxEntrySize = uint64_t(64) << 20;

    // Opens "data.vfs" in the working directory.
    VFSReader();

    // Appends the archive's names to the name list and caches its files. A
    // missing, unreadable or inconsistent archive is reported and leaves the
    // reader as it was.
    bool OpenFileSystem(const char* path);
    // A fresh copy of the file's bytes, or no data. A plain file's copy has a
    // 0 byte after its content, not counted in the size.
    VFSFile GetFile(const char* name);
    bool IsInVFS(const char* name) const;
    // Lists the name last with a copy of the bytes, replacing a listed file.
    bool AddFile(const char* name, const char* data, int size);
    bool RemoveFile(const char* name);
    void Clear();
    // Writes every listed file and the name list; the old file at the path is
    // replaced only when the whole archive was written.
    bool SaveToFile(const char* path);
    // Writes every listed file under the directory; names that would land
    // outside it are refused.
    // mayWrite, when given, is asked before each file with its size and
    // stops the extraction when it says no; so does a disk without room.
    bool ExtractFiles(const std::string& directory, const std::function<bool(uint64_t)>& mayWrite = nullptr);
    void LoadAll();

    const std::vector<std::string>& GetFileNames() const { return mNames; }
    // Archives refused at opening and entries that could not be read, since
    // the reader was made: --resource-check counts them.
    int GetErrorCount() const { return mErrorCount; }

private:
    bool ReadDirectory(FILE* archive, const char* path, VFSHeader& header, std::vector<VFSEntry>& directory) const;
    // The mod directory's or the plain file standing in for the name, or empty.
    std::string FindPlainFile(const char* name) const;
    // The cached bytes of the name, read from the archive when missing.
    const std::vector<char>* FindArchived(const char* name);
    bool ReadEntry(const VFSEntry& entry, const char* name, std::vector<char>& bytes);
    bool InflateEntry(const VFSEntry& entry, const char* name, std::vector<char>& bytes);
    void AppendNames(const VFSFile& list);
    std::string MakeNameList() const;
    bool WriteArchive(std::ostream& out);

    bool mOpen;
    VFSHeader mHeader;
    std::vector<VFSEntry> mDirectory;
    // Name hash to the first directory entry of that hash.
    std::unordered_map<uint64_t, size_t> mIndex;
    std::shared_ptr<FILE> mArchive;
    std::vector<std::string> mNames;
    std::map<uint64_t, std::vector<char>> mCache;
    int mErrorCount;
};

}  // namespace IO
}  // namespace System
