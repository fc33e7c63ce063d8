// How map files are written: integers in decimal, floats in the general
// notation with six significant digits and no trailing zeros, attribute values
// escaped, and the file replaced only once the new text is on disk.
#pragma once

#include <string>

namespace Map {

std::string FormatFloat(float value);
// name="value" with the value escaped, after one blank.
std::string Attribute(const char* name, const std::string& value);
std::string Attribute(const char* name, float value);
std::string Attribute(const char* name, int value);
// Writes path + ".tmp", then renames it over path; on failure the old file stays.
bool WriteFileReplacing(const std::string& path, const std::string& text);

}  // namespace Map
