#include "Commands/CCommands.h"

#include <cstdio>

CCommands::CCommands()
{
    fprintf(stderr, "CCommands::CCommands()\n");
}

void CCommands::ParseCommand(const std::wstring& line)
{
    ParseCommand(line, {});
}

void CCommands::ParseCommand(const std::wstring& line, const std::map<std::wstring, std::wstring>&)
{
    fprintf(stderr, "CCommands::ParseCommand: no commands yet, `%ls' ignored\n", line.c_str());
}
