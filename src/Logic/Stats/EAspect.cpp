/*
 * Converts between aspect words and bits by way of one table, where the slot number gives the bit.
 * Searches start at slot 1, so the empty word matches no aspect. parseModifiers builds on
 * parseAspect and adds the two flags that are not aspects.
 */
#include "Logic/Stats/EAspect.h"

#include <cstdio>

namespace Aspects {
// The order must follow the bits of EAspect: "mass" in slot 4 stands for 1 << 3, which is 8.
const std::wstring aspectNames[aspectCount] = {
    L"",           L"level",      L"scale",      L"radius",          L"mass",        L"strength",
    L"speed",      L"turnspeed",  L"maxhp",      L"maxmana",         L"manaregen",   L"intelligence",
    L"poisonous",  L"physresist", L"fireresist", L"iceresist",       L"lightningresist", L"poisonresist"};
}  // namespace Aspects

namespace {
const std::wstring invString = L"inv";
const std::wstring logString = L"log";
}  // namespace

EAspect parseAspect(const std::wstring& word, const std::string& where)
{
    for (int i = 1; i < Aspects::aspectCount; ++i) {
        if (word == Aspects::aspectNames[i])
            return static_cast<EAspect>(1 << (i - 1));
    }
    if (!word.empty() && where.empty())
        fprintf(stderr, "Failed to parse aspect: %ls. Returning noAspect\n", word.c_str());
    else if (!word.empty())
        fprintf(stderr, "Failed to parse aspect: %ls, in %s. Returning noAspect\n", word.c_str(), where.c_str());
    return noAspect;
}

std::wstring aspectName(EAspect aspect)
{
    for (int i = 1; i < Aspects::aspectCount; ++i) {
        // A union such as 3, level with scale, equals no single bit and falls through to the
        // unknown word.
        if (aspect == (1 << (i - 1)))
            return Aspects::aspectNames[i];
    }
    return L"unknown-aspect";
}

std::wstring availableAspects()
{
    std::wstring names;
    for (int i = 1; i < Aspects::aspectCount; ++i) {
        if (i > 1)
            names += L",";
        names += Aspects::aspectNames[i];
    }
    return names;
}

int parseModifiers(const std::wstring& text)
{
    int modifiers = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L',', start);
        // The last token has no comma, so it runs to the end of the text; start then passes the
        // size and ends the loop.
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring token = text.substr(start, end - start);
        // The flags are tested first, since parseAspect would report them as unknown. "level,inv"
        // gives 1 | 524288, and an empty token adds nothing.
        if (token == invString)
            modifiers |= modifierInverse;
        else if (token == logString)
            modifiers |= modifierPower;
        else
            modifiers |= parseAspect(token);
        start = end + 1;
    }
    return modifiers;
}
