/*
 * Walks the format once, copying plain characters and handling each conversion in two steps:
 * ParseConversion fills an SConversion, then FormatConversion picks the argument type and the
 * printer. Numbers and pointers go to swprintf through FormatOne, while text and characters are
 * built here and padded by Pad. The helpers share one argument list by reference, so arguments
 * must be fetched in the order width, precision, value.
 */
#include "Utils/WideFormat.h"

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace StringUtils {

namespace {

// One conversion as written after "%": flags, width, precision, length, letter.
struct SConversion
{
    std::wstring flags;
    int width = -1;
    // -1 stands for not given, since 0 has its own meaning: under "f", precision 0 prints 2.7 as
    // 3, while none prints 2.700000.
    int precision = -1;
    std::wstring length;
    wchar_t letter = L'\0';

    bool LeftAligned() const { return flags.find(L'-') != std::wstring::npos; }
    // The conversion rebuilt with explicit numbers, for the C library.
    std::wstring Spec() const
    {
        std::wstring spec = L"%" + flags;
        if (width >= 0)
            spec += std::to_wstring(width);
        if (precision >= 0)
            spec += L"." + std::to_wstring(precision);
        return spec + length + letter;
    }
};

// Moves p past the digits; with none it gives 0, which makes a lone "." mean precision 0.
int ReadNumber(const wchar_t*& p)
{
    int value = 0;
    while (std::iswdigit(*p))
        value = value * 10 + (*p++ - L'0');
    return value;
}

// Parses the conversion after "%", taking "*" widths and precisions from the arguments.
const wchar_t* ParseConversion(const wchar_t* p, SConversion& c, va_list& args)
{
    // wcschr also finds the terminating zero, so without the test of *p the loop would run past
    // the end of the format.
    while (*p && std::wcschr(L"-+ #0'", *p))
        c.flags += *p++;
    if (*p == L'*') {
        c.width = va_arg(args, int);
        if (c.width < 0) {  // a negative width is a left-aligned one
            c.flags += L'-';
            c.width = -c.width;
        }
        ++p;
    } else if (std::iswdigit(*p)) {
        c.width = ReadNumber(p);
    }
    if (*p == L'.') {
        ++p;
        if (*p == L'*') {
            c.precision = va_arg(args, int);  // negative: as if none was given
            ++p;
        } else {
            c.precision = ReadNumber(p);
        }
    }
    while (*p && std::wcschr(L"hlLqjzt", *p))
        c.length += *p++;
    // At the end of the format the letter is zero and p stays on the terminator, which tells
    // VFormatWide that the conversion is incomplete.
    c.letter = *p;
    return *p ? p + 1 : p;
}

// Cuts to the precision first, then fills with spaces to the width: "abcdef" with width 5 and
// precision 3 becomes two spaces and "abc".
std::wstring Pad(std::wstring text, const SConversion& c)
{
    if (c.precision >= 0 && text.size() > static_cast<size_t>(c.precision))
        text.resize(c.precision);
    if (c.width > 0 && text.size() < static_cast<size_t>(c.width)) {
        const std::wstring fill(c.width - text.size(), L' ');
        text = c.LeftAligned() ? text + fill : fill + text;
    }
    return text;
}

std::wstring WidenBytes(const char* text)
{
    std::wstring wide;
    for (; *text; ++text)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return wide;
}

template <typename T>
std::wstring FormatOne(const SConversion& c, T value)
{
    const std::wstring spec = c.Spec();
    std::vector<wchar_t> buffer(64 + static_cast<size_t>(c.width > 0 ? c.width : 0) +
                                static_cast<size_t>(c.precision > 0 ? c.precision : 0));
    while (true) {
        // When the buffer is too small swprintf only reports failure, not the length needed, so
        // the size is found by trying. 1e300 under a plain "%f" takes 308 characters and succeeds
        // on the third buffer: 64, 256, 1024.
        const int written = std::swprintf(buffer.data(), buffer.size(), spec.c_str(), value);
        if (written >= 0)
            return std::wstring(buffer.data(), written);
        // A failure that more room cannot cure would repeat forever, so once a buffer of at least
        // 2^20 characters has failed the result is empty.
        if (buffer.size() >= (1u << 20))
            return std::wstring();
        buffer.resize(buffer.size() * 4);
    }
}

std::wstring FormatSigned(const SConversion& c, va_list& args)
{
    const std::wstring& l = c.length;
    if (l == L"l")
        return FormatOne(c, va_arg(args, long));
    if (l == L"ll" || l == L"q")
        return FormatOne(c, va_arg(args, long long));
    if (l == L"j")
        return FormatOne(c, va_arg(args, intmax_t));
    if (l == L"z")
        return FormatOne(c, va_arg(args, ptrdiff_t));  // the signed type of size_t's width
    if (l == L"t")
        return FormatOne(c, va_arg(args, ptrdiff_t));
    return FormatOne(c, va_arg(args, int));  // "hh" and "h" arrive promoted
}

std::wstring FormatUnsigned(const SConversion& c, va_list& args)
{
    const std::wstring& l = c.length;
    if (l == L"l")
        return FormatOne(c, va_arg(args, unsigned long));
    if (l == L"ll" || l == L"q")
        return FormatOne(c, va_arg(args, unsigned long long));
    if (l == L"j")
        return FormatOne(c, va_arg(args, uintmax_t));
    if (l == L"z")
        return FormatOne(c, va_arg(args, size_t));
    if (l == L"t")
        return FormatOne(c, va_arg(args, size_t));
    return FormatOne(c, va_arg(args, unsigned int));
}

std::wstring FormatConversion(const SConversion& c, va_list& args, const wchar_t* written, size_t writtenLength)
{
    const bool wide = c.length == L"l";
    switch (c.letter) {
    case L'd':
    case L'i':
        return FormatSigned(c, args);
    case L'o':
    case L'u':
    case L'x':
    case L'X':
        return FormatUnsigned(c, args);
    case L'f':
    case L'F':
    case L'e':
    case L'E':
    case L'g':
    case L'G':
    case L'a':
    case L'A':
        if (c.length == L"L")
            return FormatOne(c, va_arg(args, long double));
        return FormatOne(c, va_arg(args, double));
    case L'p':
        return FormatOne(c, va_arg(args, void*));
    case L'c': {
        // Pad would cut the character away at precision 0, so the precision is dropped.
        SConversion text = c;
        text.precision = -1;
        // A narrow character arrives promoted to int and may be negative; going through unsigned
        // char turns -23 into 233.
        const wchar_t character = wide ? static_cast<wchar_t>(va_arg(args, wint_t))
                                       : static_cast<wchar_t>(static_cast<unsigned char>(va_arg(args, int)));
        return Pad(std::wstring(1, character), text);
    }
    case L's': {
        if (wide) {
            const wchar_t* text = va_arg(args, const wchar_t*);
            return Pad(text ? std::wstring(text) : std::wstring(L"(null)"), c);
        }
        const char* text = va_arg(args, const char*);
        return Pad(text ? WidenBytes(text) : std::wstring(L"(null)"), c);
    }
    // The pointer is still fetched, so that later conversions read their own arguments.
    case L'n':
        va_arg(args, void*);
        return std::wstring();
    default:
        return std::wstring(written, writtenLength);
    }
}

}  // namespace

std::wstring VFormatWide(const wchar_t* format, va_list args)
{
    std::wstring out;
    va_list rest;
    // The helpers take va_list by reference, which a parameter cannot bind to where va_list is an
    // array type; the local copy can, and it keeps their progress between conversions.
    va_copy(rest, args);
    for (const wchar_t* p = format; *p;) {
        if (*p != L'%') {
            out += *p++;
            continue;
        }
        if (p[1] == L'%') {
            out += L'%';
            p += 2;
            continue;
        }
        const wchar_t* start = p;
        SConversion conversion;
        p = ParseConversion(p + 1, conversion, rest);
        if (!conversion.letter) {
            out += start;  // a format that ends inside a conversion
            break;
        }
        out += FormatConversion(conversion, rest, start, static_cast<size_t>(p - start));
    }
    va_end(rest);
    return out;
}

}  // namespace StringUtils
