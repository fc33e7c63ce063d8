#include "Map/MapMessages.h"

#include "Console/CConsole.h"
#include "Utils/StringUtils.h"
#include "Utils/WideFormat.h"

#include <cstdarg>
#include <cstdio>

namespace Map {

void ReportMapProblem(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring text = StringUtils::VFormatWide(format, args);
    va_end(args);
    while (!text.empty() && text.back() == L'\n')
        text.pop_back();
    // The console copies what it prints to standard error; making it here
    // would start the whole game.
    if (CConsole::Exists())
        CConsole::GetSingleton()->Print(text);
    else
        fprintf(stderr, "%s\n", StringUtils::ConvertToString(text).c_str());
}

}  // namespace Map
