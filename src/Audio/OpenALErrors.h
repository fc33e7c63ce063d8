// The audio library's error state, read where a call may have failed, so each
// failure is reported with the name of the sound or track it concerns.
#pragma once

#include <string>

namespace Audio {

// Forgets an error left by earlier calls.
void ClearOpenALError();
// True, with a warning naming the caller and the file, when the library
// reports an error since the last read.
bool ReportOpenALError(const char* where, const std::string& file);
// The text of the current error state ("No Error" when there is none).
std::string ReadOpenALError();

}  // namespace Audio
