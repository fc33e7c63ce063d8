// Every user-visible text by key. For now without locale files: a key answers
// its own name, any other text is shown unchanged.
#pragma once

#include "Utils/CSingleton.h"

#include <string>

class CLocalizator : public CSingleton<CLocalizator>
{
public:
    CLocalizator();
    std::wstring GetText(const std::string& key);
};
