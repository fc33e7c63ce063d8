// Feeds arbitrary bytes to the archive reader as an archive file and reads
// back everything it lists.
#include "VFS/VFSReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
std::string gScratchDir;
std::string gArchivePath;

void RemoveScratchDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(gScratchDir, ignored);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // An empty working directory, so fuzzed names never match plain files.
    char scratch[] = "/tmp/quillmoor-fuzz-vfs-XXXXXX";
    if (!mkdtemp(scratch) || chdir(scratch) != 0)
        abort();
    gScratchDir = scratch;
    gArchivePath = gScratchDir + "/fuzzed.vfs";
    atexit(RemoveScratchDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* file = fopen(gArchivePath.c_str(), "wb");
    if (!file)
        abort();
    fwrite(data, 1, size, file);
    fclose(file);

    System::IO::VFSReader* reader = System::IO::VFSReader::GetSingleton();
    reader->Clear();
    reader->OpenFileSystem(gArchivePath.c_str());
    for (const std::string& name : reader->GetFileNames())
        reader->GetFile(name.c_str());
    return 0;
}
