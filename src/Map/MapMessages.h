// The map subsystem's messages about bad maps: on the console when it is up,
// and always on standard error, so a data check without a game names them too.
#pragma once

namespace Map {

// Wide printf rules, as CConsole::Printf takes them.
void ReportMapProblem(const wchar_t* format, ...);

}  // namespace Map
