#include "Commands/CommandNotAvailableYet.h"

#include "Console/CConsole.h"

void CommandNotAvailableYet(size_t argc, const std::vector<std::wstring>& argv)
{
    // The whole line, so a script's author sees which call did nothing.
    std::wstring line;
    for (size_t i = 0; i < argc && i < argv.size(); ++i)
        line += (i ? L" " : L"") + argv[i];
    CConsole::GetSingleton()->Printf(L"%ls: command not available yet", line.c_str());
}
