// Wide printf-style formatting for the console. It follows the C library's
// wide rules, except that a narrow "%s" or "%c" argument is widened byte by
// byte (as the game widens narrow names) instead of being decoded in the
// locale's multibyte encoding, which drops the whole text at a byte >= 0x80.
#pragma once

#include <cstdarg>
#include <string>

namespace StringUtils {

// "%n" writes nothing; an unknown conversion is copied as written.
std::wstring VFormatWide(const wchar_t* format, va_list args);

}  // namespace StringUtils
