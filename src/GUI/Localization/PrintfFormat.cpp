/*
 * Reads a wide printf format from left to right and checks that each conversion would find a value
 * of the right class and size. Run looks for the "%" signs, Conversion parses what follows in
 * printf's order (flags, width, precision, length, letter), and Take compares the result with the
 * next value. The text position and the value index only move forward, so values are used up in
 * the order the formatting itself would read them. The first failure ends the walk and leaves its
 * reason.
 */
#include "GUI/Localization/PrintfFormat.h"

#include <cstdint>
#include <cwchar>

namespace PrintfFormat {

namespace {

// Returns false in every case so that a caller can fail and give the reason in one statement; why
// may be null.
bool Fail(std::string* why, const std::string& reason)
{
    if (why)
        *why = reason;
    return false;
}

bool OneOf(const wchar_t* set, wchar_t c)
{
    // wcschr also finds the terminating zero, so without the first test a zero character in the
    // format would belong to every set.
    return c != L'\0' && wcschr(set, c) != nullptr;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Walks one format, taking a value for every conversion and every "*".
class CFormatWalker
{
public:
    CFormatWalker(const std::wstring& format, const std::vector<SArg>& args, std::string* why)
        : mFormat(format), mArgs(args), mWhy(why), mPos(0), mNext(0)
    {
    }

    bool Run()
    {
        while (mPos < mFormat.size()) {
            if (mFormat[mPos++] != L'%')
                continue;
            // "%%" prints a percent sign and takes no value. Only the adjacent pair counts: "%5%"
            // goes to Conversion and is refused.
            if (mPos < mFormat.size() && mFormat[mPos] == L'%') {
                ++mPos;
                continue;
            }
            if (!Conversion())
                return false;
        }
        return true;
    }

private:
    bool Take(SArg::EClass cls, size_t size, const char* conversion)
    {
        if (mNext >= mArgs.size())
            return Fail(mWhy, std::string("more conversions than values at ") + conversion);
        const SArg& arg = mArgs[mNext++];
        // Only integers are compared by size, and signedness is not compared at all: "%u" accepts
        // an int.
        bool fits = arg.mClass == cls && (cls != SArg::INTEGER || arg.mSize == size);
        // "%p" prints an address, so both kinds of string pass as well.
        if (cls == SArg::POINTER)
            fits = arg.mClass == SArg::POINTER || arg.mClass == SArg::NARROW_STRING || arg.mClass == SArg::WIDE_STRING;
        return fits ? true : Fail(mWhy, std::string("value of another type at ") + conversion);
    }

    // Width or precision: digits, or "*" that takes an int.
    bool Amount()
    {
        // "%*d" takes two values: first an int for the width, then the number.
        if (mPos < mFormat.size() && mFormat[mPos] == L'*') {
            ++mPos;
            return Take(SArg::INTEGER, sizeof(int), "*");
        }
        // Having no digits is fine, so this also passes when there is no width, or when a
        // precision is a bare point.
        while (mPos < mFormat.size() && IsDigit(mFormat[mPos]))
            ++mPos;
        // In "%1$s" the digits look like a width until the "$" shows them to be a position.
        if (mPos < mFormat.size() && mFormat[mPos] == L'$')
            return Fail(mWhy, "numbered values are not supported");
        return true;
    }

    bool Conversion()
    {
        while (mPos < mFormat.size() && OneOf(L"-+ #0'I", mFormat[mPos]))
            ++mPos;
        if (!Amount())
            return false;
        if (mPos < mFormat.size() && mFormat[mPos] == L'.') {
            ++mPos;
            if (!Amount())
                return false;
        }
        std::wstring length;
        // Collects the letters without judging them; which lengths are valid depends on the
        // conversion letter.
        while (mPos < mFormat.size() && OneOf(L"hlLqjzt", mFormat[mPos]))
            length += mFormat[mPos++];
        // A text ending in a bare "%", such as "50%", fails here.
        if (mPos >= mFormat.size())
            return Fail(mWhy, "conversion cut off at the end");
        const wchar_t c = mFormat[mPos++];
        const std::string name = "%" + std::string(length.begin(), length.end()) + static_cast<char>(c & 0x7f);

        if (OneOf(L"diouxX", c))
            return IntegerLength(length, name);
        if (c == L'c' || c == L'C')
            return (length.empty() || length == L"l") ? Take(SArg::INTEGER, sizeof(int), name.c_str())
                                                      : Fail(mWhy, "unknown conversion " + name);
        if (OneOf(L"eEfFgGaA", c)) {
            if (length.empty() || length == L"l")
                return Take(SArg::DOUBLE, 0, name.c_str());
            return length == L"L" ? Take(SArg::LONG_DOUBLE, 0, name.c_str()) : Fail(mWhy, "unknown conversion " + name);
        }
        // In a wide format too, plain "%s" means a narrow string; a wide one needs "%ls" or "%S".
        if (c == L's' && length.empty())
            return Take(SArg::NARROW_STRING, 0, name.c_str());
        if ((c == L's' && length == L"l") || (c == L'S' && length.empty()))
            return Take(SArg::WIDE_STRING, 0, name.c_str());
        if (c == L'p' && length.empty())
            return Take(SArg::POINTER, 0, name.c_str());
        // "%n" ends here as well, since no branch above takes it: it would write through a
        // pointer.
        return Fail(mWhy, "unknown or refused conversion " + name);
    }

    bool IntegerLength(const std::wstring& length, const std::string& name)
    {
        size_t size = 0;
        // A short or char is promoted to int on its way through "...", so "%hd" reads an int.
        if (length.empty() || length == L"h" || length == L"hh")
            size = sizeof(int);
        else if (length == L"l")
            size = sizeof(long);
        else if (length == L"ll" || length == L"q")
            size = sizeof(long long);
        else if (length == L"j")
            size = sizeof(intmax_t);
        else if (length == L"z")
            size = sizeof(size_t);
        else if (length == L"t")
            size = sizeof(ptrdiff_t);
        else
            return Fail(mWhy, "unknown conversion " + name);
        // The sizes are the platform's: with a long of 8 bytes "%ld" refuses an int of 4, with a
        // long of 4 bytes it accepts it.
        return Take(SArg::INTEGER, size, name.c_str());
    }

    const std::wstring& mFormat;
    const std::vector<SArg>& mArgs;
    std::string* mWhy;
    size_t mPos;
    size_t mNext;
};

}  // namespace

bool Matches(const std::wstring& format, const std::vector<SArg>& args, std::string* why)
{
    return CFormatWalker(format, args, why).Run();
}

}  // namespace PrintfFormat
