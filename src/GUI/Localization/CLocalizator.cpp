#include "GUI/Localization/CLocalizator.h"

#include <cstdio>

CLocalizator::CLocalizator()
{
    fprintf(stderr, "CLocalizator::CLocalizator()\n");
}

std::wstring CLocalizator::GetText(const std::string& key)
{
    std::string text = (!key.empty() && key[0] == '$') ? key.substr(1) : key;
    return std::wstring(text.begin(), text.end());
}
