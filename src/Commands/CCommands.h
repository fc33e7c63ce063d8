// The console-language interpreter. For now it accepts lines and runs nothing:
// the command tables come with the interpreter itself.
#pragma once

#include "Utils/CSingleton.h"

#include <map>
#include <string>

class CCommands : public CSingleton<CCommands>
{
public:
    CCommands();

    void ParseCommand(const std::wstring& line);
    void ParseCommand(const std::wstring& line, const std::map<std::wstring, std::wstring>& variables);
};
