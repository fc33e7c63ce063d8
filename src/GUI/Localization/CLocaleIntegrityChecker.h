// Compares the locale files of several languages.
#pragma once

#include <string>
#include <vector>

class CLocaleIntegrityChecker
{
public:
    // True when a problem was found. Without a localiser yet, the files are not
    // compared; a language without any locale file is a problem.
    static bool Check(const std::vector<std::string>& languages);
};
