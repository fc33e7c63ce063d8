/*
 * Lets console lines edit the archive that VFSReader holds in memory and move it to and from disk.
 * Adding, removing and clearing change only the reader's copy; a later vfs-save writes it out. The
 * handlers share the reader singleton and report through the console; a call without its arguments
 * prints a usage line with the name from argv[0]. The two that write to disk, extract and save,
 * first ask CCommands::CWriteScope, which holds lines from save games to their limits.
 */
#include "Commands/ArchiveCommands.h"

#include "Commands/CCommands.h"
#include "Console/CConsole.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"
#include "VFS/VFSReader.h"

#include <cstdio>
#include <filesystem>

using System::IO::VFSReader;

namespace {

// Builds one flat list from the arguments: a directory is replaced by the files of its tree,
// anything else goes in as it stands. A path that doesn't exist is kept too, so that CommandVFSAdd
// names it when opening it fails.
std::vector<std::string> ListFilesToAdd(size_t argc, const std::vector<std::wstring>& argv)
{
    std::vector<std::string> files;
    for (size_t i = 1; i < argc; ++i) {
        const std::string path = StringUtils::ConvertToString(argv[i]);
        // With an error code is_directory doesn't throw; a path it can't look up counts as no
        // directory.
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            const std::vector<std::string> tree = FileUtils::ListFilesInTree(path);
            files.insert(files.end(), tree.begin(), tree.end());
        } else {
            files.push_back(path);
        }
    }
    return files;
}

}  // namespace

void CommandListVFSContents(size_t, const std::vector<std::wstring>&)
{
    for (const std::string& name : VFSReader::GetSingleton()->GetFileNames())
        CConsole::GetSingleton()->Printf(L"%s", name.c_str());
}

void CommandVFSContains(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        CConsole::GetSingleton()->Printf(L"usage: %s path", StringUtils::ConvertToString(argv[0]).c_str());
        return;
    }
    const std::string name = StringUtils::ConvertToString(argv[1]);
    const bool contains = VFSReader::GetSingleton()->IsInVFS(name.c_str());
    CConsole::GetSingleton()->Printf(L"VFS %s %s", contains ? "contains" : "does NOT contain", name.c_str());
}

void CommandVFSAdd(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        CConsole::GetSingleton()->Printf(L"usage: %s file|directory [file|directory ..]", StringUtils::ConvertToString(argv[0]).c_str());
        return;
    }
    int added = 0;
    // The first file that can't be read ends the whole command without the closing count, while
    // files added before it stay in the archive. A file that AddFile turns down is only reported,
    // and the loop goes on.
    for (const std::string& path : ListFilesToAdd(argc, argv)) {
        // No more than an archive entry holds: a FIFO, a device or a giant is refused as opened.
        std::vector<char> data;
        const FileUtils::ReadStatus status =
            FileUtils::ReadRegularFile(path, static_cast<size_t>(VFSReader::kMaxEntrySize), data);
        if (status == FileUtils::ReadStatus::CannotOpen) {
            CConsole::GetSingleton()->Printf(L"Couldn't open file: %ls", StringUtils::ConvertToWString(path).c_str());
            return;
        }
        if (status != FileUtils::ReadStatus::Ok) {
            const std::string why =
                FileUtils::DescribeReadFailure(status, path, static_cast<size_t>(VFSReader::kMaxEntrySize));
            CConsole::GetSingleton()->Printf(L"ERROR: %ls", StringUtils::ConvertToWString(why).c_str());
            return;
        }
        if (VFSReader::GetSingleton()->AddFile(path.c_str(), data.data(), static_cast<int>(data.size()))) {
            CConsole::GetSingleton()->Printf(L"+ %ls", StringUtils::ConvertToWString(path).c_str());
            // Counts only what AddFile took: three paths with one turned down report 2.
            ++added;
        } else {
            CConsole::GetSingleton()->Printf(L"Something strange happened, %s was not added to VFS.. oO", path.c_str());
        }
    }
    CConsole::GetSingleton()->Printf(L"Added %i files. Use vfs-save to save changes to disk.", added);
}

void CommandVFSRemove(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        CConsole::GetSingleton()->Printf(L"usage: %s file, 1 file at a time. you can use vfs-clear to remove everything",
                          StringUtils::ConvertToString(argv[0]).c_str());
        return;
    }
    const std::string name = StringUtils::ConvertToString(argv[1]);
    if (VFSReader::GetSingleton()->RemoveFile(name.c_str()))
        CConsole::GetSingleton()->Printf(L"File %s removed! Use vfs-save to save changes to disk.", name.c_str());
    else
        CConsole::GetSingleton()->Printf(L"VFS didn't contain %s o_O", name.c_str());
}

void CommandVFSClear(size_t, const std::vector<std::wstring>&)
{
    VFSReader::GetSingleton()->Clear();
    CConsole::GetSingleton()->Printf(L"VFS is now clean and shiny.");
}

void CommandVFSExtract(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        CConsole::GetSingleton()->Printf(L"usage: %s directory", StringUtils::ConvertToString(argv[0]).c_str());
        return;
    }
    const std::string directory = StringUtils::ConvertToString(argv[1]);
    // Must live until the extraction is over: for a line from a save game it holds the rule that
    // counts the written bytes, and the rule goes when it goes.
    const CCommands::CWriteScope writing(argv[0], directory);
    // No message here, since the scope's own checks do the reporting.
    if (!writing.Allowed())
        return;
    if (VFSReader::GetSingleton()->ExtractFiles(directory))
        CConsole::GetSingleton()->Printf(L"Files extracted successfully!");
    else
        CConsole::GetSingleton()->Printf(L"ERROR: not every file could be extracted into %s", directory.c_str());
}

void CommandVFSLoad(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        CConsole::GetSingleton()->Printf(L"Usage: %s file.vfs", StringUtils::ConvertToString(argv[0]).c_str());
        return;
    }
    const std::string path = StringUtils::ConvertToString(argv[1]);
    std::error_code error;
    // A failed lookup gives false as well, so a path that can't be examined is also reported as
    // not existing.
    if (!std::filesystem::exists(path, error)) {
        CConsole::GetSingleton()->Printf(L"File %s doesn't exist.", path.c_str());
        return;
    }
    // Opened without waiting, so a FIFO is refused instead of holding the game.
    FileUtils::ReadStatus status;
    // Opened here only to look at the signature; OpenFileSystem gets the path and opens the
    // archive itself, so this handle is closed first.
    FILE* in = FileUtils::OpenRegularFile(path, status);
    if (!in) {
        if (status == FileUtils::ReadStatus::NotRegular)
            CConsole::GetSingleton()->Printf(L"ERROR: %s", FileUtils::DescribeReadFailure(status, path, 0).c_str());
        else
            CConsole::GetSingleton()->Printf(L"Couldn't open file: %s", path.c_str());
        return;
    }
    char signature[4] = {};
    // Four bytes must be there though only the first three are compared: a file holding just VFS
    // is refused as too short.
    const bool read = fread(signature, 1, 4, in) == 4;
    fclose(in);
    if (!read) {
        CConsole::GetSingleton()->Printf(L"Are you kidding me?");
        return;
    }
    if (signature[0] != 'V' || signature[1] != 'F' || signature[2] != 'S') {
        // Built with a length of 3, because the bytes may hold a zero or no text at all.
        const std::wstring shown = StringUtils::ConvertToWString(std::string(signature, 3));
        CConsole::GetSingleton()->Printf(L"Bad file signature: %ls - \"VFS\" expected", shown.c_str());
        return;
    }
    // A refused archive was named with its reason by the reader.
    if (VFSReader::GetSingleton()->OpenFileSystem(path.c_str()))
        CConsole::GetSingleton()->Printf(L"VFS loaded. Probably..");
}

void CommandVFSSave(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        CConsole::GetSingleton()->Printf(L"usage: %s path", StringUtils::ConvertToString(argv[0]).c_str());
        return;
    }
    const std::string path = StringUtils::ConvertToString(argv[1]);
    // Kept as a named local so that its byte rule still stands while SaveToFile writes.
    const CCommands::CWriteScope writing(argv[0], path);
    if (!writing.Allowed())
        return;
    if (VFSReader::GetSingleton()->SaveToFile(path.c_str()))
        CConsole::GetSingleton()->Printf(L"VFS saved!");
    else
        CConsole::GetSingleton()->Printf(L"ERROR: VFS could not be saved to %s", path.c_str());
}
