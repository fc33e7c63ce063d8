#include "VFS/VFSReader.h"

#include "Utils/DataPaths.h"
#include "Utils/FileUtils.h"
#include "Utils/SafeFile.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <sstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unordered_set>
#include <zlib.h>

namespace System {
namespace IO {

namespace {
const char kNameListEntry[] = "$$filenames$$";
// Deflate cannot expand a stream by more than this factor; a claimed size
// beyond it cannot be genuine.
const uint64_t kMaxInflateRatio = 1032;
// Output buffers start at four times the stored size, at least this much, but
// never above the claimed size; they grow only as output really arrives.
const size_t kFirstInflateChunk = size_t(1) << 20;
// Opening an archive inflates every entry at once, so what one entry and the
// whole archive may claim is capped, far above the shipped data (a few MB).
const uint64_t kMaxEntrySize = VFSReader::kMaxEntrySize;
const uint64_t kMaxArchiveSize = uint64_t(512) << 20;
// The file of an archive whose entries claim the most, with room for its
// directory and for streams that compression made longer.
const size_t kMaxArchiveFile = static_cast<size_t>(kMaxArchiveSize + kMaxArchiveSize / 64);
// Plain files stand in for entries, so they get the same cap.
const size_t kMaxPlainFileSize = static_cast<size_t>(kMaxEntrySize);

void PrintError(const char* operation, const std::string& subject, const std::string& reason)
{
    fprintf(stderr, "ERROR: VFSReader::%s: %s: %s\n", operation, subject.c_str(), reason.c_str());
}

// Inflates a zlib stream that must yield exactly size bytes; the buffer only
// grows with the output the stream really produces.
int InflateExactly(const std::vector<char>& stored, uint32_t size, std::vector<char>& out)
{
    z_stream stream{};
    int result = inflateInit(&stream);
    if (result != Z_OK)
        return result;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
    stream.avail_in = static_cast<uInt>(stored.size());
    // One byte more than expected, so a stream that runs long is noticed.
    const size_t limit = size_t(size) + 1;
    out.resize(std::min(limit, std::max(kFirstInflateChunk, stored.size() * 4)));
    do {
        if (stream.total_out == out.size())
            out.resize(std::min(limit, out.size() * 2));
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        result = inflate(&stream, Z_NO_FLUSH);
    } while (result == Z_OK && stream.total_out < limit);
    const uLong produced = stream.total_out;
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        return result == Z_OK ? Z_DATA_ERROR : result;
    if (produced != size)
        return Z_DATA_ERROR;
    out.resize(size);
    return Z_OK;
}

bool IsInside(uint64_t offset, uint64_t size, uint64_t length)
{
    return offset <= length && size <= length - offset;
}

std::string EntryProblem(const VFSEntry& entry, const VFSHeader& header, uint64_t length)
{
    if (!IsInside(uint64_t(header.mDataOffset) + entry.mDataOffset, entry.mStoredSize, length))
        return "lies past the end of the file";
    if (entry.mStoredSize > kMaxEntrySize || entry.mSize > kMaxEntrySize)
        return "is larger than " + std::to_string(kMaxEntrySize) + " bytes";
    if (entry.IsCompressed() && entry.mSize > uint64_t(entry.mStoredSize) * kMaxInflateRatio)
        return "claims more bytes than its stream can hold";
    return std::string();
}

// Absolute names and names that climb out with ".." would be written outside
// the extraction directory.
bool IsSafeRelativeName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.back() == '/')
        return false;
    for (const std::string& part : StringUtils::Tokenize(name, '/')) {
        if (part == "..")
            return false;
    }
    return true;
}

VFSFile CopyOf(const std::vector<char>& bytes)
{
    VFSFile file;
    file.mData.reset(new char[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), file.mData.get());
    file.mSize = static_cast<int>(bytes.size());
    return file;
}

// A FIFO or device in place of a data file gives no data rather than a hang.
VFSFile ReadPlainFile(const std::string& path)
{
    std::vector<char> bytes;
    if (FileUtils::ReadRegularFile(path, kMaxPlainFileSize, bytes) != FileUtils::ReadStatus::Ok)
        return VFSFile();
    VFSFile file;
    file.mData.reset(new char[bytes.size() + 1]);
    std::copy(bytes.begin(), bytes.end(), file.mData.get());
    file.mData[bytes.size()] = '\0';
    file.mSize = static_cast<int>(bytes.size());
    return file;
}

// Entries are stored back to back; ranges that share bytes are crafted (one
// small stream claimed by many entries inflates to many copies). Empty ranges
// share nothing.
std::string OverlapProblem(const std::vector<VFSEntry>& directory)
{
    std::vector<std::pair<uint64_t, size_t>> starts;
    for (size_t i = 0; i < directory.size(); ++i) {
        if (directory[i].mStoredSize > 0)
            starts.emplace_back(directory[i].mDataOffset, i);
    }
    std::sort(starts.begin(), starts.end());
    for (size_t k = 1; k < starts.size(); ++k) {
        const VFSEntry& before = directory[starts[k - 1].second];
        if (uint64_t(before.mDataOffset) + before.mStoredSize > starts[k].first)
            return "entry " + std::to_string(starts[k].second) + " overlaps entry " +
                   std::to_string(starts[k - 1].second);
    }
    return std::string();
}

std::string SizeProblem(const std::vector<VFSEntry>& directory)
{
    uint64_t total = 0;
    for (const VFSEntry& entry : directory)
        total += entry.mSize;
    if (total > kMaxArchiveSize)
        return "entries claim more than " + std::to_string(kMaxArchiveSize) + " bytes in all";
    return std::string();
}
}  // namespace

VFSReader::VFSReader() : mOpen(false), mHeader(), mErrorCount(0)
{
    OpenFileSystem("data.vfs");
}

bool VFSReader::OpenFileSystem(const char* path)
{
    // The type and size are those of the file opened: a FIFO put there after
    // a look at the name cannot hold the game, nor a sparse giant fill it.
    FileUtils::ReadStatus status;
    FILE* opened = FileUtils::OpenRegularFile(path, status, kMaxArchiveFile);
    if (!opened && status == FileUtils::ReadStatus::CannotOpen && !FileUtils::FileExists(path)) {
        fprintf(stderr, "WARNING: VFS file %s not found. Continuing happily...\n", path);
        return false;
    }
    if (!opened && status == FileUtils::ReadStatus::NotRegular) {
        fprintf(stderr, "ERROR: %s\n", FileUtils::DescribeReadFailure(status, path, 0).c_str());
        return false;
    }
    if (!opened) {
        ++mErrorCount;
        PrintError("OpenFileSystem", path,
                   status == FileUtils::ReadStatus::TooLarge
                       ? "larger than " + std::to_string(kMaxArchiveFile) + " bytes"
                       : std::string("cannot be read"));
        return false;
    }
    std::shared_ptr<FILE> archive(opened, [](FILE* file) { fclose(file); });
    VFSHeader header;
    std::vector<VFSEntry> directory;
    if (!ReadDirectory(archive.get(), path, header, directory)) {
        ++mErrorCount;
        return false;
    }

    mHeader = header;
    mDirectory = std::move(directory);
    mArchive = std::move(archive);
    mOpen = true;
    // The first entry of a hash is the one served; one pass keeps opening linear.
    mIndex.clear();
    for (size_t i = 0; i < mDirectory.size(); ++i)
        mIndex.emplace(mDirectory[i].mNameHash, i);

    // The list cached from an earlier archive would stand in for this one's.
    mCache.erase(StringUtils::GetStringHash(kNameListEntry));
    try {
        VFSFile list = GetFile(kNameListEntry);
        if (list.mData && list.mSize > 0) {
            AppendNames(list);
            fprintf(stderr, "Read %d files from VFS\n", static_cast<int>(mNames.size()));
            LoadAll();
        }
    } catch (const std::bad_alloc&) {
        ++mErrorCount;
        PrintError("OpenFileSystem", path, "the archive's files do not fit in memory");
        return false;
    }
    return true;
}

bool VFSReader::ReadDirectory(FILE* archive, const char* path, VFSHeader& header,
                              std::vector<VFSEntry>& directory) const
{
    struct stat info;
    if (fstat(fileno(archive), &info) != 0) {
        PrintError("OpenFileSystem", path, "cannot be read");
        return false;
    }
    const uint64_t length = static_cast<uint64_t>(info.st_size);
    unsigned char headerBytes[VFSHeader::kSize];
    if (length < VFSHeader::kSize || fread(headerBytes, 1, VFSHeader::kSize, archive) != VFSHeader::kSize) {
        PrintError("OpenFileSystem", path, "shorter than an archive header");
        return false;
    }
    header = VFSHeader::Decode(headerBytes);
    if (!header.HasSignature()) {
        PrintError("OpenFileSystem", path, "not an archive (bad signature)");
        return false;
    }
    if (!IsInside(VFSHeader::kSize, uint64_t(header.mEntryCount) * VFSEntry::kSize, length) ||
        header.mDataOffset > length) {
        PrintError("OpenFileSystem", path, "directory or data offset past the end of the file");
        return false;
    }
    std::vector<unsigned char> bytes(size_t(header.mEntryCount) * VFSEntry::kSize);
    if (fread(bytes.data(), 1, bytes.size(), archive) != bytes.size()) {
        PrintError("OpenFileSystem", path, "directory cannot be read");
        return false;
    }
    directory.resize(header.mEntryCount);
    for (uint32_t i = 0; i < header.mEntryCount; ++i) {
        directory[i] = VFSEntry::Decode(bytes.data() + size_t(i) * VFSEntry::kSize);
        std::string problem = EntryProblem(directory[i], header, length);
        if (!problem.empty()) {
            PrintError("OpenFileSystem", path, "entry " + std::to_string(i) + " " + problem);
            return false;
        }
    }
    std::string problem = OverlapProblem(directory);
    if (problem.empty())
        problem = SizeProblem(directory);
    if (!problem.empty()) {
        PrintError("OpenFileSystem", path, problem);
        return false;
    }
    return true;
}

VFSFile VFSReader::GetFile(const char* name)
{
    std::string plain = FindPlainFile(name);
    if (!plain.empty())
        return ReadPlainFile(plain);
    const std::vector<char>* cached = FindArchived(name);
    return cached ? CopyOf(*cached) : VFSFile();
}

std::string VFSReader::FindPlainFile(const char* name) const
{
    return DataPaths::FindOnDisk(name);
}

const std::vector<char>* VFSReader::FindArchived(const char* name)
{
    const uint64_t hash = StringUtils::GetStringHash(name);
    auto cached = mCache.find(hash);
    if (cached == mCache.end() && mOpen) {
        auto entry = mIndex.find(hash);
        std::vector<char> bytes;
        if (entry != mIndex.end() && ReadEntry(mDirectory[entry->second], name, bytes))
            cached = mCache.emplace(hash, std::move(bytes)).first;
    }
    if (cached == mCache.end()) {
        fprintf(stderr, "WARNING: file %s not found in files or VFS. Continuing happily...\n", name);
        return nullptr;
    }
    return &cached->second;
}

bool VFSReader::ReadEntry(const VFSEntry& entry, const char* name, std::vector<char>& bytes)
{
    try {
        return InflateEntry(entry, name, bytes);
    } catch (const std::bad_alloc&) {
        bytes.clear();
        ++mErrorCount;
        PrintError("GetFile", name, "archive entry does not fit in memory");
        return false;
    }
}

bool VFSReader::InflateEntry(const VFSEntry& entry, const char* name, std::vector<char>& bytes)
{
    std::vector<char> stored(entry.mStoredSize);
    const off_t offset = static_cast<off_t>(mHeader.mDataOffset) + static_cast<off_t>(entry.mDataOffset);
    if (fseeko(mArchive.get(), offset, SEEK_SET) != 0 ||
        fread(stored.data(), 1, stored.size(), mArchive.get()) != stored.size()) {
        ++mErrorCount;
        PrintError("GetFile", name, "archive entry cannot be read");
        return false;
    }
    if (!entry.IsCompressed()) {
        bytes = std::move(stored);
        return true;
    }
    int result = InflateExactly(stored, entry.mSize, bytes);
    if (result != Z_OK) {
        ++mErrorCount;
        PrintError("GetFile", name, "archive entry is corrupt (zlib error " + std::to_string(result) + ")");
        return false;
    }
    return true;
}

void VFSReader::AppendNames(const VFSFile& list)
{
    // Fields alternate hash and name, split at every TAB and LF alike; a name
    // counts only when its separator follows. Hashes are recomputed from names.
    // A name listed already (by an earlier archive) is not listed again.
    std::unordered_set<std::string> listed(mNames.begin(), mNames.end());
    size_t fieldStart = 0, field = 0;
    for (int i = 0; i < list.mSize; ++i) {
        const char c = list.mData[i];
        if (c != '\t' && c != '\n')
            continue;
        std::string text(list.mData.get() + fieldStart, i - fieldStart);
        if (field % 2 == 1 && listed.insert(text).second)
            mNames.push_back(std::move(text));
        ++field;
        fieldStart = i + 1;
    }
}

void VFSReader::LoadAll()
{
    // Names with a plain file are served from disk anyway, so only archived ones are cached.
    for (const std::string& name : mNames) {
        if (FindPlainFile(name.c_str()).empty())
            FindArchived(name.c_str());
    }
}

bool VFSReader::IsInVFS(const char* name) const
{
    return std::find(mNames.begin(), mNames.end(), name) != mNames.end();
}

bool VFSReader::AddFile(const char* name, const char* data, int size)
{
    if (!name || size < 0 || (size > 0 && !data)) {
        PrintError("AddFile", name ? name : "", "no data");
        return false;
    }
    if (IsInVFS(name))
        RemoveFile(name);
    mNames.push_back(name);
    // Overwrites what an earlier lookup cached under the hash (the archive's
    // own name list, say), so the reader serves and saves the added bytes.
    mCache[StringUtils::GetStringHash(name)].assign(data, data + size);
    return true;
}

bool VFSReader::RemoveFile(const char* name)
{
    auto listed = std::find(mNames.begin(), mNames.end(), name);
    if (listed == mNames.end())
        return false;
    mNames.erase(listed);
    mCache.erase(StringUtils::GetStringHash(name));
    return true;
}

void VFSReader::Clear()
{
    mNames.clear();
    mCache.clear();
    mDirectory.clear();
    mIndex.clear();
    mArchive.reset();
    mHeader = VFSHeader();
    mOpen = false;
}

std::string VFSReader::MakeNameList() const
{
    std::string list;
    for (const std::string& name : mNames)
        list += std::to_string(StringUtils::GetStringHash(name)) + "\t" + name + "\n";
    return list;
}

bool VFSReader::SaveToFile(const char* path)
{
    // Written beside the target and renamed over it, so a failed save keeps the old archive.
    SafeFile::Temporary file(path);
    if (file.Fd() < 0) {
        PrintError("SaveToFile", path, "cannot create its temporary file: " + file.Error());
        return false;
    }
    std::string list = MakeNameList();
    AddFile(kNameListEntry, list.data(), static_cast<int>(list.size()));
    std::ostringstream out(std::ios::binary);
    if (!WriteArchive(out) || !file.Write(out.str()) || !file.Commit()) {
        PrintError("SaveToFile", path, "the archive could not be written");
        return false;
    }
    return true;
}

bool VFSReader::WriteArchive(std::ostream& out)
{
    const VFSHeader header = VFSHeader::ForEntries(static_cast<uint32_t>(mNames.size()), VFSEntry::kSize);
    std::vector<unsigned char> front(header.mDataOffset);
    out.write(reinterpret_cast<const char*>(front.data()), static_cast<std::streamsize>(front.size()));
    header.Encode(front.data());

    uint64_t offset = 0;
    for (size_t i = 0; i < mNames.size(); ++i) {
        VFSFile file = GetFile(mNames[i].c_str());
        uLongf packedSize = compressBound(static_cast<uLong>(file.mSize));
        std::vector<Bytef> packed(packedSize);
        if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(file.mData.get()),
                     static_cast<uLong>(file.mSize)) != Z_OK ||
            offset + packedSize > UINT32_MAX)
            return false;
        const VFSEntry entry = {StringUtils::GetStringHash(mNames[i]), VFSEntry::kCompressed,
                                static_cast<uint32_t>(packedSize), static_cast<uint32_t>(file.mSize),
                                static_cast<uint32_t>(offset)};
        entry.Encode(front.data() + VFSHeader::kSize + i * VFSEntry::kSize);
        out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packedSize));
        offset += packedSize;
    }
    out.seekp(0);
    out.write(reinterpret_cast<const char*>(front.data()), static_cast<std::streamsize>(front.size()));
    return out.good();
}

namespace {

// The bytes a user may still write on the disk under the directory, or under
// the nearest parent that is there yet; the largest number when the disk
// cannot say.
uint64_t RoomLeftUnder(const std::string& directory)
{
    std::filesystem::path place = std::filesystem::absolute(directory);
    struct statvfs disk;
    while (statvfs(place.c_str(), &disk) != 0) {
        if (!place.has_relative_path())
            return UINT64_MAX;
        place = place.parent_path();
    }
    return static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
}

}  // namespace

bool VFSReader::ExtractFiles(const std::string& directory, const std::function<bool(uint64_t)>& mayWrite)
{
    if (directory.empty()) {
        PrintError("ExtractFiles", "", "no target directory");
        return false;
    }
    bool extracted = true;
    for (const std::string& name : mNames) {
        std::string path = name;
        std::replace(path.begin(), path.end(), '\\', '/');
        if (!IsSafeRelativeName(path)) {
            PrintError("ExtractFiles", name, "refusing a name that leaves the target directory");
            extracted = false;
            continue;
        }
        VFSFile file = GetFile(name.c_str());
        if (!file.mData)
            continue;
        const uint64_t size = static_cast<uint64_t>(file.mSize);
        if (mayWrite && !mayWrite(size))
            return false;
        const uint64_t room = RoomLeftUnder(directory);
        if (room < size) {
            PrintError("ExtractFiles", name, "needs " + std::to_string(size) + " bytes; the disk under " +
                                                 directory + " has " + std::to_string(room) + " left");
            return false;
        }
        // No link inside the target directory is written through.
        std::string why;
        if (!SafeFile::WriteInside(directory, path, std::string(file.mData.get(), file.mSize), why)) {
            const bool bounded = errno == EDQUOT;
            PrintError("ExtractFiles", name, "cannot be written under " + directory + ": " + why);
            // Past the bound of restricted writes no later file fits either.
            if (bounded)
                return false;
            extracted = false;
        }
    }
    return extracted;
}

}  // namespace IO
}  // namespace System
