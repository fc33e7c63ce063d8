// Text helpers: narrowing and widening, the accepted-letters table.
#pragma once

#include <string>

namespace StringUtils {

// Byte by byte, each byte read as a signed 8-bit value.
std::wstring ConvertToWString(const std::string& text);
// Keeps the low 8 bits of each character.
std::string ConvertToString(const std::wstring& text);

// Decodes data text: only the two-byte letters of the accepted-letters table are
// combined; every other byte stands for itself, read as a signed 8-bit value.
std::wstring ReinterpretFromUTF8(const std::string& text);

// Reads the accepted non-ASCII letters of "data/unicode-cheatsheet.xml".
void InitializeValidChars();

}  // namespace StringUtils
