// The map subsystem's messages about bad maps: on the console when it is up
// (which copies them to standard error), else on standard error alone, so a
// data check without a game names them too; once either way.
#pragma once

namespace Map {

// Wide printf rules, as CConsole::Printf takes them.
void ReportMapProblem(const wchar_t* format, ...);

}  // namespace Map
