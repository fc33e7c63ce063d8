// Compares the key sets of several languages.
#pragma once

#include <string>
#include <vector>

class CLocaleIntegrityChecker
{
public:
    // True when the languages are consistent with each other.
    static bool Check(const std::vector<std::string>& languages);
};
