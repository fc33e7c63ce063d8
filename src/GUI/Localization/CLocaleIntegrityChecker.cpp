#include "GUI/Localization/CLocaleIntegrityChecker.h"

#include <cstdio>

bool CLocaleIntegrityChecker::Check(const std::vector<std::string>&)
{
    fprintf(stderr, "--- Performing locale check ---\n");
    return false;
}
