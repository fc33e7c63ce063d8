// The developer check behind --locale-check: compares the locale files of
// several languages with the first one, file by file and key by key, and
// reports missing files, missing and extra keys and unreadable files on
// standard error. A short-lived object of its caller.
#pragma once

#include <map>
#include <string>
#include <vector>

class CLocaleIntegrityChecker
{
public:
    struct Entry
    {
        std::string mKey;
        std::wstring mValue;
    };

    // False, adding nothing, for a file that cannot be read or is no locale.
    bool Load(const std::string& path, std::map<std::string, Entry>& entries);
    // True when the two files' keys differ or either file cannot be read.
    bool Check(const std::string& a, const std::string& b);
    // True when anything is wrong, also when there is nothing to compare.
    bool Check(const std::vector<std::string>& languages);

private:
    struct SLanguage
    {
        std::string mName;
        std::vector<std::string> mFiles;  // sorted paths under data/locale/<name>
        size_t mLocaleFiles = 0;          // those ending in ".xml"
        bool mUnlistable = false;
    };

    SLanguage Gather(const std::string& language);
    // Compares one language's files with the first language's; adds to the counts.
    void CompareFiles(const SLanguage& first, const SLanguage& other, int& missingFiles, int& badFiles);
};
