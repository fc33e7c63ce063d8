#include "GUI/Localization/CLocaleIntegrityChecker.h"

bool CLocaleIntegrityChecker::Check(const std::vector<std::string>&)
{
    return true;
}
