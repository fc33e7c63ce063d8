#include "Utils/FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <vector>

namespace FileUtils {

bool FileExists(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0;
}

bool FileExists(const std::string& path)
{
    return FileExists(path.c_str());
}

long GetFileSize(const char* path)
{
    FILE* file = fopen(path, "rb");
    if (!file)
        return 0;
    fclose(file);
    // Asked of the file system rather than by seeking: a directory opens fine
    // on Linux and would report a bogus end position.
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<long>(size);
}

long GetFileSize(const std::string& path)
{
    return GetFileSize(path.c_str());
}

std::string ReadFromFile(const std::string& path)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return std::string();
    const long size = GetFileSize(path);
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
    size_t read = fread(buffer.data(), 1, static_cast<size_t>(size), file);
    if (read < static_cast<size_t>(size))
        fprintf(stderr, "Error while reading %s file\n", path.c_str());
    fclose(file);
    return std::string(buffer.data());
}

bool WriteToFile(const std::string& path, const std::string& content)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = fwrite(content.data(), 1, content.size(), file) == content.size();
    // A full disk often shows only when the buffer is flushed.
    written = (fflush(file) == 0) && written;
    written = (fclose(file) == 0) && written;
    if (!written)
        fprintf(stderr, "Error while writing to %s file\n", path.c_str());
    return written;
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
        if (!error && !walked.insert(real).second)
            continue;
        for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
            const std::string fileName = entry->path().filename().string();
            if (fileName == ".svn")
                continue;
            std::error_code typeError;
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

}  // namespace FileUtils
