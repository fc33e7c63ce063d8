#include "Console/CConsole.h"

#include "CGame.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {
const size_t kMaxPrintfChars = 32767;
}

CConsole::CConsole() : mWidth(80)
{
    fprintf(stderr, "CConsole::CConsole()\n");
}

void CConsole::Cleanup()
{
    fprintf(stderr, "CConsole::Cleanup()\n");
}

void CConsole::Printf(const wchar_t* format, ...)
{
    if (!format || !*format)
        return;
    std::vector<wchar_t> buffer(kMaxPrintfChars + 1);
    va_list args;
    va_start(args, format);
    int written = vswprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (written < 0)
        buffer[kMaxPrintfChars] = L'\0';  // too long: keep what fitted
    fprintf(stderr, "%ls\n", buffer.data());
}

void CConsole::SetVisible(bool visible)
{
    CGame::GetSingleton()->mConsoleOpen = visible;
}
