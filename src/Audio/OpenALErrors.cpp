#include "Audio/OpenALErrors.h"

#include <AL/al.h>
#include <cstdio>

namespace Audio {

namespace {
// The text of an error code; null when the library knows no text for it.
const char* ErrorText(ALenum error)
{
    return reinterpret_cast<const char*>(alGetString(error));
}
}  // namespace

void ClearOpenALError()
{
    alGetError();
}

bool ReportOpenALError(const char* where, const std::string& file)
{
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR)
        return false;
    const char* text = ErrorText(error);
    fprintf(stderr, "WARNING: %s: audio error on `%s': %s\n", where, file.c_str(), text ? text : "unknown error");
    return true;
}

std::string ReadOpenALError()
{
    const char* text = ErrorText(alGetError());
    return text ? text : "unknown error";
}

}  // namespace Audio
