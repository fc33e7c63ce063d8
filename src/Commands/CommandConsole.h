// The console that command rows print to, for the command tables' sources.
#pragma once

#include "Console/CConsole.h"

namespace CommandConsole {

inline CConsole* Console()
{
    return CConsole::GetSingleton();
}

}  // namespace CommandConsole
