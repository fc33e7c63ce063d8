#include "GUI/Localization/CLocalizator.h"

#include "Utils/StringUtils.h"

#include <cstdio>

CLocalizator::CLocalizator()
{
    fprintf(stderr, "CLocalizator::CLocalizator()\n");
}

void CLocalizator::Load(const std::string&) {}

const std::wstring& CLocalizator::GetText(const char*)
{
    return mEmpty;
}

std::wstring CLocalizator::Localize(const std::string& text)
{
    if (!text.empty() && text[0] == '$')
        return GetText(text.c_str() + 1);
    return StringUtils::ReinterpretFromUTF8(text);
}

std::string CLocalizator::GetFont(int type) const
{
    const int kConsoleFont = 3;
    return type == kConsoleFont ? "data/GUI/free_mono.ttf" : "data/GUI/verdana.ttf";
}
