/*
 * Checks VFSReader against archives assembled field by field in memory, covering lookup, saving,
 * extraction and the refusal of damaged input. BuildArchive lays out a 28-byte header, 24-byte
 * directory entries and then the data; the damage tests patch single fields of that result with
 * PutU32, write it to disk and open it. The tests share one reader, so the fixture clears it
 * before and after each of them. Open returns what the reader printed, and Get returns the bytes
 * it served.
 */
#include "VFS/VFSReader.h"

#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"
#include "CGameOptions.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <gtest/gtest.h>
#include <zlib.h>

using System::IO::VFSFile;
using System::IO::VFSReader;

namespace {

// Archives built by hand from the format's tables, independent of the writer.
struct RawFile
{
    std::string name;
    std::string bytes;
    // When false, BuildArchive stores the bytes as they are and writes 0 in the entry's flag, so
    // stored size and full size are equal.
    bool compressed = true;
};

// Lowest byte first whatever the host's byte order: 256 becomes 00 01 00 00. It overwrites in
// place, so out must already hold at + 4 bytes.
void PutU32(std::string& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>(value >> (8 * i));
}

// Starts at the highest byte and shifts down to the lowest. The cast to unsigned char matters: a
// byte such as 0x83 in a signed char would sign-extend and set all the bits above it.
uint32_t GetU32(const std::string& in, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(in[at + i]);
    return value;
}

// compressBound gives the worst-case length, compress then replaces size with the real one, and
// resize cuts off the unused tail. The format test compares the writer's stream with this one, so
// both must compress alike.
std::string Deflate(const std::string& bytes)
{
    uLongf size = compressBound(bytes.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             bytes.size());
    packed.resize(size);
    return packed;
}

// A zlib stream does not record its inflated length, so the caller has to pass it, just as an
// archive entry carries it beside the stored size.
std::string Inflate(const std::string& packed, size_t size)
{
    std::string bytes(size, '\0');
    uLongf length = size;
    uncompress(reinterpret_cast<Bytef*>(bytes.data()), &length, reinterpret_cast<const Bytef*>(packed.data()),
               packed.size());
    return bytes;
}

// Directory entries hold hashes and no names, so this text is where the reader gets its names
// from. Each line is the decimal hash, a tab, the name and a newline.
std::string NameList(const std::vector<RawFile>& files)
{
    std::string list;
    for (const RawFile& file : files)
        list += std::to_string(StringUtils::GetStringHash(file.name)) + "\t" + file.name + "\n";
    return list;
}

// The files, then the name list entry last.
std::string BuildArchive(std::vector<RawFile> files)
{
    // Appended before the count is taken, so the list counts as an entry but does not name itself.
    // One file therefore gives a count of 2.
    files.push_back({"$$filenames$$", NameList(files)});
    const uint32_t count = static_cast<uint32_t>(files.size());
    std::string archive(28 + 24 * count, '\0');
    archive.replace(0, 4, std::string("VFS\0", 4));
    // These land at offsets 4 to 24: the entry count at 16 and the start of the data at 24, both
    // patched by later tests. With two entries the data starts at 28 + 48 = 76.
    const uint32_t header[] = {256, 28, 24, count, 28, 28 + 24 * count};
    for (int i = 0; i < 6; ++i)
        PutU32(archive, 4 + 4 * i, header[i]);
    for (uint32_t i = 0; i < count; ++i) {
        std::string stored = files[i].compressed ? Deflate(files[i].bytes) : files[i].bytes;
        const size_t entry = 28 + 24 * i;
        const uint64_t hash = StringUtils::GetStringHash(files[i].name);
        // The 64-bit hash is split into two words, low half first.
        PutU32(archive, entry, static_cast<uint32_t>(hash));
        PutU32(archive, entry + 4, static_cast<uint32_t>(hash >> 32));
        PutU32(archive, entry + 8, files[i].compressed ? 1 : 0);
        // Stored size comes first, then the size after inflating; for an uncompressed file they
        // match.
        PutU32(archive, entry + 12, static_cast<uint32_t>(stored.size()));
        PutU32(archive, entry + 16, static_cast<uint32_t>(files[i].bytes.size()));
        // Offsets count from the start of the data, not of the file. This must run before the
        // stream is appended, while archive.size() is still the place where it will begin; entry 0
        // gets 0.
        PutU32(archive, entry + 20, static_cast<uint32_t>(archive.size() - (28 + 24 * count)));
        archive += stored;
    }
    return archive;
}

// Since 7 and 256 share no factor, 512 steps run through all 256 byte values twice. The 100 zero
// bytes at the end would be lost if the content were handled as a C string.
std::string AllBytes()
{
    std::string bytes;
    for (int i = 0; i < 512; ++i)
        bytes += static_cast<char>(i * 7);
    return bytes + std::string(100, '\0');
}

// Every test runs in its own scratch working directory on an emptied reader.
class VFSReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mInside = std::make_unique<ScopedWorkingDir>(mDir.Path());
        Quietly([&] {
            mReader = VFSReader::GetSingleton();
            mReader->Clear();
        });
    }
    // mModDir is static and would outlive the test, sending later lookups to the mod directory.
    // mInside is released while mDir still exists.
    void TearDown() override
    {
        mReader->Clear();
        CGameOptions::mModDir.clear();
        mInside.reset();
    }

    std::string Open(const std::string& path)
    {
        return StderrOf([&] { mReader->OpenFileSystem(path.c_str()); });
    }

    std::string Get(const char* name, std::string* log = nullptr)
    {
        StderrCapture captured;
        VFSFile file = mReader->GetFile(name);
        std::string printed = captured.Take();
        if (log)
            *log = printed;
        return file.mData ? std::string(file.mData.get(), file.mSize) : "<none>";
    }

    ScratchDir mDir;
    std::unique_ptr<ScopedWorkingDir> mInside;
    VFSReader* mReader = nullptr;
};

// Order matters: GetFileNames is compared with this sequence, and the round trip refers to the
// first element by index.
const std::vector<RawFile> kFiles = {
    {"data/images/all.bin", AllBytes()},
    {"data/text.txt", "line one\r\nline two\n"},
    {"data/empty.wav", ""},
    {"data/images/za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87.png", "polish"},
    {"data\\sounds\\hit.wav", "backslashes"},
    {"plain-stored", "kept as is", false},
};

TEST_F(VFSReaderTest, ReadsAHandBuiltArchive)
{
    mDir.Write("data.vfs", BuildArchive(kFiles));
    // The archive holds seven entries; the name list is left out of the count, and further down
    // IsInVFS denies it too.
    EXPECT_EQ(Open("data.vfs"), "Read 6 files from VFS\n");

    std::vector<std::string> names;
    for (const RawFile& file : kFiles)
        names.push_back(file.name);
    EXPECT_EQ(mReader->GetFileNames(), names);
    for (const RawFile& file : kFiles) {
        EXPECT_TRUE(mReader->IsInVFS(file.name.c_str()));
        EXPECT_EQ(Get(file.name.c_str()), file.bytes) << file.name;
    }
    EXPECT_FALSE(mReader->IsInVFS("$$filenames$$"));

    std::string log;
    EXPECT_EQ(Get("DATA/text.txt", &log), "<none>");  // the hash is of the exact bytes
    EXPECT_EQ(log, "WARNING: file DATA/text.txt not found in files or VFS. Continuing happily...\n");
}

TEST_F(VFSReaderTest, WritesTheFormatByteForByte)
{
    mReader->AddFile("a", "xyz", 3);
    ASSERT_TRUE(mReader->SaveToFile("out.vfs"));
    const std::string bytes = ReadBytes("out.vfs");

    const std::string packed = Deflate("xyz");
    const std::string list = std::to_string(StringUtils::GetStringHash("a")) + "\ta\n";
    const std::string packedList = Deflate(list);
    ASSERT_EQ(bytes.size(), 28 + 2 * 24 + packed.size() + packedList.size());
    // In little-endian, 0x1C is 28, 0x18 is 24 and 0x4C is 76, where the data of a two-entry
    // archive begins. The explicit length is needed because the literal contains zero bytes.
    EXPECT_EQ(bytes.substr(0, 28), std::string("VFS\0"
                                               "\x00\x01\x00\x00"
                                               "\x1C\x00\x00\x00"
                                               "\x18\x00\x00\x00"
                                               "\x02\x00\x00\x00"
                                               "\x1C\x00\x00\x00"
                                               "\x4C\x00\x00\x00",
                                               28));
    // The hash of "a" is 0x00023D4F155EA782, little-endian.
    EXPECT_EQ(bytes.substr(28, 12), std::string("\x82\xA7\x5E\x15\x4F\x3D\x02\x00\x01\x00\x00\x00", 12));
    // Entry 0 starts at 28, so 40, 44 and 48 are its stored size, full size and data offset.
    EXPECT_EQ(GetU32(bytes, 40), packed.size());
    EXPECT_EQ(GetU32(bytes, 44), 3u);
    EXPECT_EQ(GetU32(bytes, 48), 0u);
    EXPECT_EQ(bytes.substr(76, packed.size()), packed);

    EXPECT_EQ(GetU32(bytes, 52), 0x58119383u);  // "$$filenames$$" comes last
    EXPECT_EQ(GetU32(bytes, 56), 0xA0023BE4u);
    // Entry 1 starts at 52, which puts its full size at 68 and its offset at 72. That offset
    // equals the first stream's length, so the streams lie back to back without padding.
    EXPECT_EQ(GetU32(bytes, 68), list.size());
    EXPECT_EQ(GetU32(bytes, 72), packed.size());
    EXPECT_EQ(Inflate(bytes.substr(76 + packed.size()), list.size()), list);
}

TEST_F(VFSReaderTest, RoundTripThroughSaveOpenAndExtract)
{
    for (const RawFile& file : kFiles)
        ASSERT_TRUE(mReader->AddFile(file.name.c_str(), file.bytes.data(), static_cast<int>(file.bytes.size())));
    ASSERT_TRUE(mReader->SaveToFile("round.vfs"));
    EXPECT_FALSE(FileUtils::FileExists("round.vfs.tmp"));
    // Offset 16 is the entry count: six files plus the name list.
    EXPECT_EQ(GetU32(ReadBytes("round.vfs"), 16), kFiles.size() + 1);

    // Emptying the reader first means the bytes compared below have to come from the saved
    // archive, not from what AddFile left in memory.
    mReader->Clear();
    EXPECT_EQ(Open("round.vfs"), "Read 6 files from VFS\n");
    for (const RawFile& file : kFiles)
        EXPECT_EQ(Get(file.name.c_str()), file.bytes) << file.name;

    EXPECT_EQ(StderrOf([&] { EXPECT_TRUE(mReader->ExtractFiles("out")); }), "");
    EXPECT_EQ(ReadBytes("out/data/images/all.bin"), kFiles[0].bytes);
    // Backslashes in a stored name act as directory separators on extraction.
    EXPECT_EQ(ReadBytes("out/data/sounds/hit.wav"), "backslashes");
    EXPECT_EQ(ReadBytes("out/data/images/za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87.png"), "polish");
    EXPECT_TRUE(FileUtils::FileExists("out/data/empty.wav"));
    EXPECT_EQ(ReadBytes("out/plain-stored"), "kept as is");
}

TEST_F(VFSReaderTest, PlainFilesAndTheModDirectoryWin)
{
    mDir.Write("data.vfs", BuildArchive({{"data/a.png", "archived"}, {"data/b.png", "archived b"}}));
    Open("data.vfs");
    mDir.Write("data/a.png", "plain");
    EXPECT_EQ(Get("data/a.png"), "plain");
    VFSFile plain = mReader->GetFile("data/a.png");
    EXPECT_EQ(plain.mSize, 5);
    EXPECT_EQ(plain.mData[5], '\0');  // uncounted terminator

    mDir.Write("mod/data/a.png", "mod");
    mDir.Write("mod/data/b.png", "mod b");
    // The trailing slash belongs to the setting. a.png now exists in the mod directory, as a plain
    // file and in the archive, b.png in the first and last; the mod copy wins both times.
    CGameOptions::mModDir = "mod/";
    EXPECT_EQ(Get("data/a.png"), "mod");
    EXPECT_EQ(Get("data/b.png"), "mod b");
}

TEST_F(VFSReaderTest, AddRemoveAndClear)
{
    mDir.Write("data.vfs", BuildArchive({{"x", "archived x"}, {"y", "archived y"}}));
    Open("data.vfs");
    EXPECT_TRUE(mReader->AddFile("x", "new x", 5));
    // Adding a name that exists replaces its content and moves it to the end, so x, y becomes y,
    // x.
    EXPECT_EQ(mReader->GetFileNames(), (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(Get("x"), "new x");
    EXPECT_FALSE(mReader->RemoveFile("nowhere"));

    EXPECT_TRUE(mReader->RemoveFile("y"));
    EXPECT_FALSE(mReader->IsInVFS("y"));
    EXPECT_EQ(Get("y"), "archived y");  // still in the open archive's directory

    mReader->Clear();
    // A second Clear on an empty reader must do no harm.
    mReader->Clear();
    EXPECT_TRUE(mReader->GetFileNames().empty());
    std::string log;
    // Clear also lets go of the archive: data.vfs is still on disk, yet x is no longer served from
    // it.
    EXPECT_EQ(Get("x", &log), "<none>");
    EXPECT_NE(log.find("WARNING: file x not found"), std::string::npos);

    Quietly([&] {
        EXPECT_FALSE(mReader->AddFile("bad", nullptr, 3));
        EXPECT_FALSE(mReader->AddFile("bad", "abc", -1));
    });
    EXPECT_FALSE(mReader->IsInVFS("bad"));
}

TEST_F(VFSReaderTest, SavingAfterOpeningWritesTheCurrentNames)
{
    mDir.Write("data.vfs", BuildArchive({{"x", "x bytes"}}));
    Open("data.vfs");
    mReader->AddFile("y", "y bytes", 7);
    // x exists only in the archive being replaced and y only in memory, so saving has to gather
    // both before the old file goes.
    ASSERT_TRUE(mReader->SaveToFile("data.vfs"));  // over the open archive
    mReader->Clear();
    EXPECT_EQ(Open("data.vfs"), "Read 2 files from VFS\n");
    EXPECT_EQ(mReader->GetFileNames(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(Get("y"), "y bytes");
}

TEST_F(VFSReaderTest, SecondArchiveAddsNoDuplicates)
{
    mDir.Write("a.vfs", BuildArchive({{"x", "x from a"}, {"y", "y from a"}}));
    mDir.Write("b.vfs", BuildArchive({{"y", "y from b"}, {"z", "z from b"}}));
    Open("a.vfs");
    // Three is the total after merging, not what b.vfs holds. The archive opened first keeps its
    // y.
    EXPECT_EQ(Open("b.vfs"), "Read 3 files from VFS\n");
    EXPECT_EQ(mReader->GetFileNames(), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(Get("y"), "y from a");
    EXPECT_EQ(Get("z"), "z from b");
}

TEST_F(VFSReaderTest, MissingArchiveKeepsTheReader)
{
    mReader->AddFile("kept", "k", 1);
    EXPECT_EQ(Open("missing.vfs"), "WARNING: VFS file missing.vfs not found. Continuing happily...\n");
    EXPECT_TRUE(mReader->IsInVFS("kept"));
}

TEST_F(VFSReaderTest, ArchiveWithoutNameListServesByHash)
{
    std::string archive = BuildArchive({{"x", "x bytes"}});
    // The data start in the header stays 76 although a one-entry directory ends at 52, so the
    // reader has to take it from the header. Looking up x needs just its hash; only the listing of
    // names is lost.
    PutU32(archive, 16, 1);  // drop the name list entry from the directory
    mDir.Write("data.vfs", archive);
    EXPECT_EQ(Open("data.vfs"), "WARNING: file $$filenames$$ not found in files or VFS. Continuing happily...\n");
    EXPECT_TRUE(mReader->GetFileNames().empty());
    EXPECT_EQ(Get("x"), "x bytes");
}

struct BrokenArchive
{
    const char* name;
    // Edits a copy of the intact archive. Offset 28 + n is field n of entry 0 and 28 + 24 + n that
    // of entry 1. A count of 0xFFFFFFFF tests the arithmetic: 28 + 24 * count wraps to 4 in 32
    // bits and would look like a directory that fits.
    void (*damage)(std::string& archive);
    const char* message;
};

// Entry 0 holds "x"; entry 1 is the name list.
const BrokenArchive kBroken[] = {
    {"short header", [](std::string& a) { a.resize(10); }, "shorter than an archive header"},
    {"wrong magic", [](std::string& a) { a[2] = 'X'; }, "bad signature"},
    {"count past the end", [](std::string& a) { PutU32(a, 16, 1000000); }, "past the end of the file"},
    {"count overflowing", [](std::string& a) { PutU32(a, 16, 0xFFFFFFFF); }, "past the end of the file"},
    {"data offset past the end", [](std::string& a) { PutU32(a, 24, 0x7FFFFFFF); }, "past the end of the file"},
    {"entry offset past the end", [](std::string& a) { PutU32(a, 28 + 20, 0xFFFFFFF0); }, "entry 0 lies past"},
    {"stored size past the end", [](std::string& a) { PutU32(a, 28 + 12, 100000); }, "entry 0 lies past"},
    {"truncated data", [](std::string& a) { a.resize(a.size() - 3); }, "entry 1 lies past"},
    {"impossible size", [](std::string& a) { PutU32(a, 28 + 16, 0x100000); }, "entry 0 claims more bytes"},
    {"entry above the cap", [](std::string& a) { PutU32(a, 28 + 16, 0x7FFFFFFF); }, "entry 0 is larger than"},
    {"shared stream", [](std::string& a) { PutU32(a, 28 + 24 + 20, 0); }, "entry 1 overlaps entry 0"},
    {"overlapping tail", [](std::string& a) { PutU32(a, 28 + 24 + 20, GetU32(a, 28 + 20) + 1); }, "overlaps entry 0"},
};

TEST_F(VFSReaderTest, BrokenArchivesAreRefusedWithoutEntries)
{
    // 5000 equal bytes deflate to a few dozen, so a claimed size of 1 MiB is beyond what such a
    // stream can yield, deflate reaching about 1032 to 1.
    const std::string good = BuildArchive({{"x", std::string(5000, 'x')}});
    for (const BrokenArchive& broken : kBroken) {
        std::string archive = good;
        broken.damage(archive);
        mDir.Write("broken.vfs", archive);
        const int errors = mReader->GetErrorCount();
        std::string log = Open("broken.vfs");
        EXPECT_EQ(mReader->GetErrorCount(), errors + 1) << broken.name;
        // rfind with position 0 matches at the very start or not at all, so this tests the prefix.
        EXPECT_EQ(log.rfind("ERROR: VFSReader::OpenFileSystem: broken.vfs: ", 0), 0u) << broken.name << ": " << log;
        EXPECT_NE(log.find(broken.message), std::string::npos) << broken.name << ": " << log;
        EXPECT_TRUE(mReader->GetFileNames().empty()) << broken.name;
        EXPECT_EQ(Get("x"), "<none>") << broken.name;
    }
}

// Every entry claims 60 MiB and passes the per-entry checks; together they
// claim more than the archive may inflate to, so nothing is inflated at all.
TEST_F(VFSReaderTest, ArchiveClaimingTooMuchInAllIsRefused)
{
    // Storing 62 KiB raw makes each claim believable: 63488 bytes at about 1032 to 1 could just
    // reach 60 MiB. Nine claims make 540 MiB against a limit of 512 MiB; eight would stay below
    // it.
    std::vector<RawFile> files;
    for (int i = 0; i < 9; ++i)
        files.push_back({"bomb" + std::to_string(i), std::string(62 * 1024, 'z'), false});
    std::string archive = BuildArchive(files);
    for (int i = 0; i < 9; ++i) {
        // Offset 8 is the compression flag, which BuildArchive left at 0, and 16 the full size.
        PutU32(archive, 28 + 24 * i + 8, 1);
        PutU32(archive, 28 + 24 * i + 16, 60u << 20);
    }
    mDir.Write("data.vfs", archive);
    EXPECT_EQ(Open("data.vfs"),
              "ERROR: VFSReader::OpenFileSystem: data.vfs: entries claim more than 536870912 bytes in all\n");
    EXPECT_TRUE(mReader->GetFileNames().empty());
}

TEST_F(VFSReaderTest, SpecialPlainFilesGiveNoData)
{
    mDir.Write("data.vfs", BuildArchive({{"zero", "archived"}}));
    Open("data.vfs");
    // Reading /dev/zero never reaches an end. The path still takes precedence over the archive, so
    // the result is no data rather than "archived".
    std::filesystem::create_symlink("/dev/zero", mDir.Path() / "zero");
    EXPECT_EQ(Get("zero"), "<none>");
}

TEST_F(VFSReaderTest, CorruptStreamsServeNoBytes)
{
    const std::string good = BuildArchive({{"x", std::string(5000, 'x')}, {"y", "y"}});
    // Three entries, x, y and the name list, put the data at 100, and x comes first. The garbling
    // starts 2 bytes further on, behind the zlib header, so it hits the deflate data itself.
    const size_t xData = 28 + 3 * 24;
    const std::pair<const char*, void (*)(std::string&)> damages[] = {
        {"garbled stream", [](std::string& a) { a.replace(28 + 3 * 24 + 2, 4, "\xFF\xFF\xFF\xFF"); }},
        {"size one too large", [](std::string& a) { PutU32(a, 28 + 16, 5001); }},
        {"size one too small", [](std::string& a) { PutU32(a, 28 + 16, 4999); }},
    };
    for (const auto& [what, damage] : damages) {
        std::string archive = good;
        damage(archive);
        ASSERT_LT(xData, archive.size());
        mDir.Write("data.vfs", archive);
        const int errors = mReader->GetErrorCount();
        std::string log = Open("data.vfs");
        // Opening already inflates the entries, so the error appears here and not at the first
        // Get. One bad entry does not cost the others: y is still served.
        EXPECT_EQ(mReader->GetErrorCount(), errors + 1) << what;
        EXPECT_NE(log.find("ERROR: VFSReader::GetFile: x: archive entry is corrupt"), std::string::npos)
            << what << ": " << log;
        EXPECT_EQ(Get("x"), "<none>") << what;
        EXPECT_EQ(Get("y"), "y") << what;
        mReader->Clear();
    }
}

TEST_F(VFSReaderTest, ExtractionStaysInsideItsDirectory)
{
    const std::string outside = (mDir.Path() / "abs.txt").string();
    const std::vector<RawFile> files = {
        {"../evil.txt", "e"}, {"a/../../evil2.txt", "e"}, {"..\\evil3.txt", "e"},
        {outside, "e"},       {"dir/", "e"},              {"ok.txt", "fine"},
    };
    mDir.Write("data.vfs", BuildArchive(files));
    Open("data.vfs");
    // One refused name makes the whole call return false, but the remaining files are still
    // extracted, as ok.txt shows.
    std::string log = StderrOf([&] { EXPECT_FALSE(mReader->ExtractFiles("out/inner")); });

    EXPECT_EQ(ReadBytes("out/inner/ok.txt"), "fine");
    // These are the places the names would resolve to: from out/inner, a/../../evil2.txt leads to
    // out/evil2.txt.
    for (const char* escaped : {"out/evil.txt", "evil2.txt", "out/evil2.txt", "out/evil3.txt", "abs.txt"})
        EXPECT_FALSE(FileUtils::FileExists(escaped)) << escaped;
    // Stops before the last element, ok.txt, the one name that must not be refused.
    for (size_t i = 0; i + 1 < files.size(); ++i)
        EXPECT_NE(log.find("ERROR: VFSReader::ExtractFiles: " + files[i].name + ": refusing"), std::string::npos)
            << files[i].name;
}

TEST_F(VFSReaderTest, FailedSavesKeepTheOldFile)
{
    mReader->AddFile("x", "x", 1);
    StderrCapture captured;
    EXPECT_FALSE(mReader->SaveToFile("no/such/dir/out.vfs"));
    EXPECT_NE(captured.Take().find("ERROR: VFSReader::SaveToFile: no/such/dir/out.vfs"),
              std::string::npos);
    EXPECT_EQ(mReader->GetFileNames(), std::vector<std::string>{"x"});  // untouched

    // A directory cannot be replaced by the finished archive: it stays, and no temporary is left.
    std::filesystem::create_directory("taken.vfs");
    // With a file inside, the directory cannot be replaced by a rename, and the file's survival
    // shows that it was left alone.
    mDir.Write("taken.vfs/keep", "k");
    Quietly([&] { EXPECT_FALSE(mReader->SaveToFile("taken.vfs")); });
    EXPECT_EQ(ReadBytes("taken.vfs/keep"), "k");
    EXPECT_FALSE(FileUtils::FileExists("taken.vfs.tmp"));
}

}  // namespace
