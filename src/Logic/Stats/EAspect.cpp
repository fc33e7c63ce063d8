#include "Logic/Stats/EAspect.h"

#include <cstdio>

namespace {
// In bit order: the i-th word names the aspect 1 << i.
const wchar_t* const kAspectWords[] = {
    L"level",        L"scale",     L"radius",     L"mass",        L"strength",        L"speed",
    L"turnspeed",    L"maxhp",     L"maxmana",    L"manaregen",   L"intelligence",    L"poisonous",
    L"physresist",   L"fireresist", L"iceresist", L"lightningresist", L"poisonresist"};
}

EAspect parseAspect(const std::wstring& word)
{
    for (size_t i = 0; i < sizeof(kAspectWords) / sizeof(kAspectWords[0]); ++i) {
        if (word == kAspectWords[i])
            return static_cast<EAspect>(1 << i);
    }
    if (!word.empty())
        fprintf(stderr, "Failed to parse aspect: %ls. Returning noAspect\n", word.c_str());
    return noAspect;
}
