#include "GUI/Localization/CLocaleIntegrityChecker.h"

#include "Utils/FileUtils.h"

#include <cstdio>

namespace {
bool IsXmlFile(const std::string& path)
{
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".xml") == 0;
}

int CountLocaleFiles(const std::string& language)
{
    int count = 0;
    for (const std::string& path : FileUtils::ListFilesInTree("data/locale/" + language)) {
        if (IsXmlFile(path))
            ++count;
    }
    return count;
}
}  // namespace

bool CLocaleIntegrityChecker::Check(const std::vector<std::string>& languages)
{
    fprintf(stderr, "--- Performing locale check ---\n");
    // A language without files is a problem in itself, and with nothing to
    // compare the check must not pass.
    bool problem = languages.empty();
    for (const std::string& language : languages) {
        if (CountLocaleFiles(language) == 0) {
            fprintf(stderr, "ERROR: no locale files for language %s in data/locale/%s\n", language.c_str(),
                    language.c_str());
            problem = true;
        }
    }
    return problem;
}
