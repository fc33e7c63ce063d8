// Opening "data.vfs" decompresses every listed file, so the reader should cost
// little beyond zlib itself. Builds an archive of about 50 MB of mixed content
// (incompressible like images and music, text-like, and highly repetitive),
// then times opening it and reading every file back, against plain zlib
// uncompress of the same entries already in memory. A second pair opens
// archives of many one-byte entries: the time should grow with the count, not
// with its square.
#include "Utils/CSingletonCleaner.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"
#include "VFS/VFSReader.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

using System::IO::VFSEntry;
using System::IO::VFSHeader;
using System::IO::VFSReader;

namespace {

const size_t kTargetBytes = 50u << 20;

std::string MakeContent(std::mt19937& random, size_t size, int kind)
{
    std::string bytes(size, '\0');
    const std::string words = "the quick brown fox jumps over a lazy dog <node attr=\"12\"/>\n";
    for (size_t i = 0; i < size; ++i) {
        if (kind == 0)
            bytes[i] = static_cast<char>(random());
        else if (kind == 1)
            bytes[i] = words[(i * 7 + random() % 3) % words.size()];
        else
            bytes[i] = static_cast<char>(i / 4096);
    }
    return bytes;
}

struct Archive
{
    std::string path;
    std::vector<std::string> stored;  // every entry's compressed bytes
    std::vector<uint32_t> sizes;      // and its uncompressed size
};

void ReadEntries(Archive& archive)
{
    std::string bytes(FileUtils::GetFileSize(archive.path), '\0');
    FILE* file = fopen(archive.path.c_str(), "rb");
    if (!file || fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        abort();
    fclose(file);
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    const VFSHeader header = VFSHeader::Decode(raw);
    for (uint32_t i = 0; i < header.mEntryCount; ++i) {
        const VFSEntry entry = VFSEntry::Decode(raw + VFSHeader::kSize + i * VFSEntry::kSize);
        archive.stored.push_back(bytes.substr(header.mDataOffset + entry.mDataOffset, entry.mStoredSize));
        archive.sizes.push_back(entry.mSize);
    }
}

// Built once, in a scratch working directory so no name matches a plain file.
const Archive& TheArchive()
{
    static Archive archive = [] {
        char scratch[] = "/tmp/quillmoor-bench-vfs-XXXXXX";
        if (!mkdtemp(scratch) || chdir(scratch) != 0)
            abort();
        Archive made;
        made.path = std::string(scratch) + "/bench.vfs";
        std::mt19937 random(7);
        VFSReader* reader = VFSReader::GetSingleton();
        reader->Clear();
        size_t total = 0;
        for (int i = 0; total < kTargetBytes; ++i) {
            const size_t size = 16384 + random() % (1u << 20);
            std::string bytes = MakeContent(random, size, i % 3);
            std::string name = "data/bench/file" + std::to_string(i) + ".bin";
            reader->AddFile(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
            total += size;
        }
        if (!reader->SaveToFile(made.path.c_str()))
            abort();
        reader->Clear();
        ReadEntries(made);
        return made;
    }();
    return archive;
}

void BM_ReaderOpenAndReadAll(benchmark::State& state)
{
    const Archive& archive = TheArchive();
    VFSReader* reader = VFSReader::GetSingleton();
    int64_t bytes = 0;
    for (auto _ : state) {
        reader->Clear();
        reader->OpenFileSystem(archive.path.c_str());
        for (const std::string& name : reader->GetFileNames()) {
            System::IO::VFSFile file = reader->GetFile(name.c_str());
            benchmark::DoNotOptimize(file.mData.get());
            bytes += file.mSize;
        }
    }
    state.SetBytesProcessed(bytes);
}

// Keeps every output until the pass ends, as the reader's cache does.
void BM_ZlibUncompressFromMemory(benchmark::State& state)
{
    const Archive& archive = TheArchive();
    int64_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<char[]>> files;
        for (size_t i = 0; i < archive.stored.size(); ++i) {
            files.emplace_back(new char[archive.sizes[i] + 1]);
            uLongf size = archive.sizes[i];
            uncompress(reinterpret_cast<Bytef*>(files.back().get()), &size,
                       reinterpret_cast<const Bytef*>(archive.stored[i].data()), archive.stored[i].size());
            bytes += size;
        }
        benchmark::DoNotOptimize(files.data());
    }
    state.SetBytesProcessed(bytes);
}

// Entries stored as they are, written directly: the console's AddFile is not
// meant for building archives of this many names.
std::string WriteManyEntries(int count)
{
    std::string names;
    for (int i = 0; i < count; ++i) {
        const std::string name = "data/many/f" + std::to_string(i);
        names += std::to_string(StringUtils::GetStringHash(name)) + "\t" + name + "\n";
    }
    const uint32_t entries = static_cast<uint32_t>(count) + 1;
    const VFSHeader header = VFSHeader::ForEntries(entries, VFSEntry::kSize);
    std::vector<unsigned char> front(header.mDataOffset);
    header.Encode(front.data());
    for (int i = 0; i < count; ++i) {
        const VFSEntry entry = {StringUtils::GetStringHash("data/many/f" + std::to_string(i)), 0, 1, 1,
                                static_cast<uint32_t>(i)};
        entry.Encode(front.data() + VFSHeader::kSize + size_t(i) * VFSEntry::kSize);
    }
    const VFSEntry list = {StringUtils::GetStringHash("$$filenames$$"), 0, static_cast<uint32_t>(names.size()),
                           static_cast<uint32_t>(names.size()), static_cast<uint32_t>(count)};
    list.Encode(front.data() + VFSHeader::kSize + size_t(count) * VFSEntry::kSize);
    const std::string path = std::filesystem::path(TheArchive().path).parent_path().string() + "/many" +
                             std::to_string(count) + ".vfs";
    std::string bytes(front.begin(), front.end());
    bytes += std::string(static_cast<size_t>(count), 'b') + names;
    if (!FileUtils::WriteToFile(path, bytes))
        abort();
    return path;
}

void BM_ReaderOpenManySmallEntries(benchmark::State& state)
{
    const std::string path = WriteManyEntries(static_cast<int>(state.range(0)));
    VFSReader* reader = VFSReader::GetSingleton();
    for (auto _ : state) {
        reader->Clear();
        reader->OpenFileSystem(path.c_str());
        benchmark::DoNotOptimize(reader->GetFileNames().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ReaderOpenAndReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderOpenManySmallEntries)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompressFromMemory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The reader is a singleton, which needs the cleaner that main owns in the game.
    CSingletonCleaner cleaner;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(TheArchive().path).parent_path(), ignored);
    benchmark::Shutdown();
    return 0;
}
