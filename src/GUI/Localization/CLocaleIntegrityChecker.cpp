#include "GUI/Localization/CLocaleIntegrityChecker.h"

#include "Utils/CXml.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

const std::string kLocaleDir = "data/locale/";

std::string WithoutLocaleDir(const std::string& path)
{
    return path.size() > kLocaleDir.size() ? path.substr(kLocaleDir.size()) : std::string();
}

// The part of a path from the "/" that follows the language's name.
std::string InnerPath(const std::string& path, const std::string& language)
{
    const size_t prefix = kLocaleDir.size() + language.size();
    return path.size() > prefix ? path.substr(prefix) : std::string();
}

}  // namespace

bool CLocaleIntegrityChecker::Load(const std::string& path, std::map<std::string, Entry>& entries)
{
    CXml xml(path, "root");
    if (!xml.GetRootNode() || xml.GetString(nullptr, "type") != "locale")
        return false;
    for (auto* node = xml.GetChild(nullptr, "entry"); node; node = xml.GetSibl(node, "entry")) {
        auto* keyNode = xml.GetChild(node, "key");
        auto* valueNode = xml.GetChild(node, "value");
        Entry entry;
        entry.mKey = keyNode ? xml.GetString(keyNode, "") : std::string();
        entry.mValue = StringUtils::ReinterpretFromUTF8(valueNode ? xml.GetString(valueNode, "") : std::string());
        entries[entry.mKey] = entry;
    }
    return true;
}

bool CLocaleIntegrityChecker::Check(const std::string& a, const std::string& b)
{
    std::map<std::string, Entry> mapA, mapB;
    const bool readA = Load(a, mapA);
    const bool readB = Load(b, mapB);
    fprintf(stderr, "Comparing '%s' with '%s'... ", WithoutLocaleDir(a).c_str(), WithoutLocaleDir(b).c_str());

    bool differs = false;
    // An unreadable file is an error of its own, not an empty key set.
    for (const std::string* path : {readA ? nullptr : &a, readB ? nullptr : &b}) {
        if (path) {
            fprintf(stderr, "\nERROR: '%s' is not a readable locale file", path->c_str());
            differs = true;
        }
    }
    auto itA = mapA.begin(), itB = mapB.begin();
    while (itA != mapA.end() || itB != mapB.end()) {
        if (itA != mapA.end() && itB != mapB.end() && itA->first == itB->first) {
            ++itA;
            ++itB;
        } else if (itB == mapB.end() || (itA != mapA.end() && itA->first < itB->first)) {
            fprintf(stderr, "\nextra %s", itA->first.c_str());
            differs = true;
            ++itA;
        } else {
            fprintf(stderr, "\nmissing %s", itB->first.c_str());
            differs = true;
            ++itB;
        }
    }

    const size_t count = std::max(mapA.size(), mapB.size());
    if (differs)
        fprintf(stderr, "\n%d entries\n", static_cast<int>(count));
    else
        fprintf(stderr, "%d entries OK!\n", static_cast<int>(count));
    return differs;
}

CLocaleIntegrityChecker::SLanguage CLocaleIntegrityChecker::Gather(const std::string& language)
{
    SLanguage result;
    result.mName = language;
    const std::string folder = kLocaleDir + language;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        fprintf(stderr, "WARNING: language '%s' not found!\n", language.c_str());
        return result;
    }
    std::vector<std::pair<std::string, std::string>> unlistable;
    result.mFiles = FileUtils::ListFilesInTree(folder, &unlistable);
    for (const auto& directory : unlistable)
        fprintf(stderr, "ERROR: cannot list '%s': %s\n", directory.first.c_str(), directory.second.c_str());
    result.mUnlistable = !unlistable.empty();
    std::sort(result.mFiles.begin(), result.mFiles.end());
    result.mLocaleFiles = std::count_if(result.mFiles.begin(), result.mFiles.end(), [](const std::string& path) {
        return path.size() >= 4 && path.compare(path.size() - 4, 4, ".xml") == 0;
    });
    return result;
}

void CLocaleIntegrityChecker::CompareFiles(const SLanguage& first, const SLanguage& other, int& missingFiles,
                                           int& badFiles)
{
    fprintf(stderr, "Comparing '%s' with '%s'\n", first.mName.c_str(), other.mName.c_str());
    auto itFirst = first.mFiles.begin(), itOther = other.mFiles.begin();
    while (itFirst != first.mFiles.end() || itOther != other.mFiles.end()) {
        const std::string innerFirst = itFirst != first.mFiles.end() ? InnerPath(*itFirst, first.mName) : "";
        const std::string innerOther = itOther != other.mFiles.end() ? InnerPath(*itOther, other.mName) : "";
        if (itFirst != first.mFiles.end() && itOther != other.mFiles.end() && innerFirst == innerOther) {
            if (Check(*itFirst, *itOther))
                ++badFiles;
            ++itFirst;
            ++itOther;
        } else if (itOther == other.mFiles.end() || (itFirst != first.mFiles.end() && innerFirst < innerOther)) {
            fprintf(stderr, "Language: %s - missing file: %s\n", other.mName.c_str(), innerFirst.c_str());
            ++missingFiles;
            ++itFirst;
        } else {
            fprintf(stderr, "Language: %s - missing file: %s\n", first.mName.c_str(), innerOther.c_str());
            ++missingFiles;
            ++itOther;
        }
    }
}

bool CLocaleIntegrityChecker::Check(const std::vector<std::string>& languages)
{
    fprintf(stderr, "--- Performing locale check ---\n");
    std::vector<SLanguage> gathered;
    bool unlistable = false;
    for (const std::string& language : languages) {
        gathered.push_back(Gather(language));
        unlistable = unlistable || gathered.back().mUnlistable;
        // A language without a single locale file leaves nothing to compare: never a success.
        if (gathered.back().mLocaleFiles == 0)
            fprintf(stderr, "ERROR: no locale files for language %s in data/locale/%s\n", language.c_str(),
                    language.c_str());
    }
    if (languages.empty())
        fprintf(stderr, "ERROR: no languages selected!\n");

    size_t smallest = gathered.empty() ? 0 : gathered[0].mLocaleFiles;
    int missingFiles = 0, badFiles = 0;
    for (size_t i = 1; i < gathered.size(); ++i) {
        smallest = std::min(smallest, gathered[i].mLocaleFiles);
        CompareFiles(gathered[0], gathered[i], missingFiles, badFiles);
    }
    if (smallest == 0)
        fprintf(stderr, "ERROR: no files found in 1 or more languages!\n");
    fprintf(stderr, "\n- missing files: %d\n- files with missing keys: %d\n--- Locale check completed ---\n",
            missingFiles, badFiles);
    return missingFiles != 0 || badFiles != 0 || smallest == 0 || unlistable;
}
