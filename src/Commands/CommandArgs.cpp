/*
 * Small helpers that convert console words to bytes, numbers and objects, and print a usage line
 * when words are missing.
 */
#include "Commands/CommandArgs.h"

#include "Console/CConsole.h"
#include "Logic/CPhysicalManager.h"

#include <cwchar>

std::string NarrowArgument(const std::wstring& text)
{
    std::string narrow(text.size(), '\0');
    // Characters above 0xff lose their upper bits: U+0142 becomes the byte 0x42, "B".
    for (size_t i = 0; i < text.size(); ++i)
        narrow[i] = static_cast<char>(text[i] & 0xff);
    return narrow;
}

float ScanFloat(const std::wstring& text, float fallback)
{
    float value = fallback;
    swscanf(text.c_str(), L"%f", &value);
    return value;
}

// Reads leading digits only, so "3.7" gives 3, and a word without a number gives 0.
int ScanInt(const std::wstring& text)
{
    int value = 0;
    swscanf(text.c_str(), L"%d", &value);
    return value;
}

bool HasArguments(size_t argc, const CommandArgs& argv, size_t needed, const wchar_t* usage)
{
    if (argc >= needed)
        return true;
    CConsole::GetSingleton()->Printf(usage, argv[0].c_str());
    return false;
}

CPhysical* FindPhysical(const std::wstring& id)
{
    return CPhysicalManager::GetSingleton()->GetPhysicalById(id);
}
