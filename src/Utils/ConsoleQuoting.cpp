/*
 * Turns values into quoted script words and back. The writers share one byte escaper, and the
 * reader undoes its escapes in a single pass. Letters written as byte pairs come back from the
 * reader still as pairs; it does not join them.
 */
#include "Utils/ConsoleQuoting.h"

#include "Utils/StringUtils.h"

#include <cstdio>
#include <cwchar>

namespace ConsoleQuoting {

namespace {

void AppendByte(std::string& out, unsigned char byte)
{
    switch (byte) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    // Bytes from 0x80 up pass through unescaped, so the text keeps its 8-bit letters. The buffer
    // fits one escape exactly: four characters, such as \x1F, and the NUL.
    if (byte < 0x20 || byte == 0x7F) {
        char hex[5];
        snprintf(hex, sizeof hex, "\\x%02X", byte);
        out += hex;
    } else {
        out += static_cast<char>(byte);
    }
}

// A byte of the script stands for itself, read as a signed 8-bit value.
wchar_t FromByte(unsigned value)
{
    // 0xE9 (233) becomes -23 where wchar_t is signed; QuoteWide tests c >= 0 for such values.
    return static_cast<wchar_t>(static_cast<signed char>(static_cast<unsigned char>(value)));
}

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

}  // namespace

std::string Quote(const std::wstring& value)
{
    std::string out = "\"";
    for (wchar_t c : value) {
        bool paired = false;
        // The table comes before the low-byte fallback, which would cut a listed letter down to
        // its low 8 bits. Pair bytes skip the escaper.
        for (const StringUtils::STranslator& t : StringUtils::translators) {
            if (t.Code == static_cast<int32_t>(c)) {
                out += static_cast<char>(t.First);
                out += static_cast<char>(t.Second);
                paired = true;
                break;
            }
        }
        if (!paired)
            AppendByte(out, static_cast<unsigned char>(c & 0xFF));
    }
    return out + "\"";
}

std::string Quote(const std::string& value)
{
    std::string out = "\"";
    for (char c : value)
        AppendByte(out, static_cast<unsigned char>(c));
    return out + "\"";
}

std::wstring QuoteWide(const std::wstring& value)
{
    std::wstring out = L"\"";
    for (wchar_t c : value) {
        // Only ASCII may go through the byte escaper; a larger or negative character would lose
        // its high bits in the cast.
        if (c >= 0 && c < 0x80) {
            std::string escaped;
            AppendByte(escaped, static_cast<unsigned char>(c));
            out.append(escaped.begin(), escaped.end());
        } else {
            out += c;
        }
    }
    return out + L"\"";
}

// The caller must pass the index of the opening quote; it is skipped without a check.
std::wstring ReadQuoted(const std::wstring& line, size_t open, size_t& next)
{
    std::wstring word;
    size_t pos = open + 1;
    while (pos < line.size() && line[pos] != L'"') {
        const wchar_t c = line[pos];
        // A backslash before anything else stays, so older files keep their text.
        if (c != L'\\' || pos + 1 >= line.size()) {
            word += c;
            ++pos;
            continue;
        }
        const wchar_t e = line[pos + 1];
        // The two strings run in parallel: the index of a letter in the first picks its character
        // in the second, so n at index 2 gives a newline. Change them together.
        const wchar_t* simple = L"\"\\nrt";
        const wchar_t* meant = L"\"\\\n\r\t";
        const wchar_t* found = wcschr(simple, e);
        // wcschr also matches the terminator, so a NUL after the backslash has to be ruled out
        // here.
        if (found && e != L'\0') {
            word += meant[found - simple];
            pos += 2;
        } else if (e == L'x' && pos + 3 < line.size() && HexDigit(line[pos + 2]) >= 0 &&
                   HexDigit(line[pos + 3]) >= 0) {
            word += FromByte(static_cast<unsigned>(HexDigit(line[pos + 2]) * 16 + HexDigit(line[pos + 3])));
            pos += 4;
        } else {
            // Only the backslash is consumed; the next character is read on the following turn as
            // ordinary text.
            word += c;
            ++pos;
        }
    }
    // Without a closing quote, next is the line's length, not one past it.
    next = pos < line.size() ? pos + 1 : pos;
    return word;
}

}  // namespace ConsoleQuoting
