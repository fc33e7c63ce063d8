/*
 * Formats through std::to_chars, so the decimal point is a dot whatever the locale.
 */
#include "Utils/FloatText.h"

#include <charconv>

namespace FloatText {

std::string Shortest(float value)
{
    char buffer[32];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

}  // namespace FloatText
