/*
 * Pins down how StringUtils::VFormatWide expands a wide format string: narrow %s and %c arguments
 * turn into one wide character per byte, while the other conversions keep to printf rules. Both
 * tests go through a variadic helper that supplies the va_list.
 */
#include "Utils/WideFormat.h"

#include <cstdarg>
#include <gtest/gtest.h>

namespace {

std::wstring Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring text = StringUtils::VFormatWide(format, args);
    va_end(args);
    return text;
}

TEST(WideFormat, NarrowTextIsWidenedByteByByte)
{
    // The game narrows L"café" to these bytes; the whole name comes back.
    EXPECT_EQ(Format(L"File not found. (%s)", "caf\xE9"), L"File not found. (caf\xE9)");
    EXPECT_EQ(Format(L"[%s]", "\xC3\xA9"), L"[\xC3\xA9]");  // UTF-8 bytes stay two characters
    EXPECT_EQ(Format(L"%c%c", 'a', '\xFF'), L"a\xFF");
    EXPECT_EQ(Format(L"%s", static_cast<const char*>(nullptr)), L"(null)");
}

TEST(WideFormat, FollowsTheLibraryRulesOtherwise)
{
    EXPECT_EQ(Format(L"%d|%5d|%-4d|%05.1f|%x|%lu|%lld", -3, 42, 7, 2.25, 255u, 9ul, -1ll),
              L"-3|   42|7   |002.2|ff|9|-1");
    EXPECT_EQ(Format(L"%ls and %s", L"wide \x144", "narrow"), L"wide \x144 and narrow");
    EXPECT_EQ(Format(L"[%6s|%-6s|%.2s|%*s|%-*s]", "ab", "ab", "abc", 3, "x", 3, "y"), L"[    ab|ab    |ab|  x|y  ]");
    EXPECT_EQ(Format(L"100%% %g %lc", 0.5, static_cast<wint_t>(L'\x17C')), L"100% 0.5 \x17C");
    // An unknown conversion and a lone percent sign at the end come out as written, with no
    // argument consumed for them.
    EXPECT_EQ(Format(L"odd %y and end %"), L"odd %y and end %");
}

}  // namespace
