// Every user-visible text by key. For now no language is ever loaded: keys
// answer the empty text, and plain texts are decoded and shown unchanged.
#pragma once

#include "Utils/CSingleton.h"

#include <string>

class CLocalizator : public CSingleton<CLocalizator>
{
public:
    CLocalizator();

    void Load(const std::string& path);
    // A key without its leading "$".
    const std::wstring& GetText(const char* key);
    // "$KEY" is looked up; any other text is decoded and returned.
    std::wstring Localize(const std::string& text);
    // The font file of a font type (3 is the console's); until locales give
    // their own, the shipped defaults.
    std::string GetFont(int type) const;

private:
    std::wstring mEmpty;
};
