// Text helpers every subsystem uses: the 64-bit name hash that keys all
// name-keyed tables, data-text decoding with the accepted-letters table, narrow
// and wide conversions, splitting, trimming, replacing and number conversions.
#pragma once

#include <cstdint>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace StringUtils {

// One accepted two-byte letter: its UTF-8 bytes and the wide character they stand for.
struct STranslator
{
    signed char First;
    signed char Second;
    int32_t Code;
};

// The accepted letters in cheat-sheet order; empty until InitializeValidChars.
extern std::vector<STranslator> translators;
// Every character the game can show: printable ASCII, then the cheat-sheet letters.
extern std::wstring ValidChars;

// SuperFastHash on a 64-bit state plus 0x10000000; the empty name hashes to 0.
// Archive files and caches are keyed by it, so it must not change.
uint64_t GetStringHash(const std::string& text);

// Reads "data/unicode-cheatsheet.xml" into the letter table and ValidChars.
void InitializeValidChars();

// Only the byte pairs of the letter table are combined; every other byte stands
// for itself, read as a signed 8-bit value.
std::wstring ReinterpretFromUTF8(std::string text);
// Keeps the low 8 bits of each character.
std::string ConvertToString(std::wstring text);
// UTF-8, which ReinterpretFromUTF8 reads back for every letter of the table.
std::string ConvertToUTF8(const std::wstring& text);
// One character's UTF-8 bytes; a value past U+10FFFF adds nothing.
void AppendUTF8(std::string& out, wchar_t character);
// Byte by byte, each byte the character of its value (0 to 255), so that
// ConvertToString gives the bytes back and a byte from 0x80 up is no negative character.
std::wstring ConvertToWString(std::string text);

// White space here is exactly space, tab, line feed and carriage return.
std::string TrimWhiteSpaces(const std::string& text);
std::wstring TrimWhiteSpacesW(const std::wstring& text);
// Only the bytes 'a' to 'z' change.
std::string ToUpper(const std::string& text);

// k separators give k + 1 pieces, empty ones kept, in an array the caller
// owns; the piece count goes through count when it is not null.
std::unique_ptr<std::wstring[]> WSplit(std::wstring& text, wchar_t separator, int* count);
// Empty pieces kept; an empty text or delimiter gives no pieces.
std::vector<std::string> Explode(const std::string& text, const std::string& delimiter);
// Clears out and appends the non-empty pieces.
void Exclude(const std::string& text, char separator, std::vector<std::string>& out);
// Every piece, empty ones included; the empty text is one empty piece.
std::vector<std::string> Tokenize(const std::string& text, char separator);

// The empty text when the text or the pattern is empty.
std::string ReplaceAllOccurrences(const std::string& text, const std::string& pattern,
                                  const std::string& replacement);
// The first wordCount words after the key, trimmed; 0 means the rest of the text.
std::string ExtractParam(const std::string& text, const std::string& key, int wordCount);

// Fixed notation with trailing zeros and a trailing point cut, integer digits kept.
std::string FloatToString(float value, unsigned int decimals);
std::wstring FloatToWString(float value, unsigned int decimals);

// The seed written in base alphabet.size(), least significant digit first.
std::string GenerateCode(std::vector<char>& alphabet, int length, int seed);

// Reads a number from the start of the text as an input string stream does.
// False when none was read; the value is then 0, or unchanged for a blank text.
template <typename T>
bool FromString(const std::string& text, T& value)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    stream >> value;
    return !stream.fail();
}

namespace detail {
template <typename T, typename Char>
T ParseStream(const std::basic_string<Char>& text)
{
    std::basic_istringstream<Char> stream(text);
    stream.imbue(std::locale::classic());
    T value = 0;
    stream >> value;
    return value;
}
}  // namespace detail

// The number at the start of the text, 0 when there is none.
template <typename T>
T Parse(const std::wstring& text)
{
    return detail::ParseStream<T>(text);
}

template <typename T>
T Parse(const std::string& text)
{
    return detail::ParseStream<T>(text);
}

template <typename T>
std::string ToString(const T& value)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

template <typename T>
std::wstring ToWString(const T& value)
{
    std::wostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

}  // namespace StringUtils
