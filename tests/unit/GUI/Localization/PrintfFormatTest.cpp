// Formats from data files against the values of the call.
#include "GUI/Localization/PrintfFormat.h"

#include <cwchar>
#include <gtest/gtest.h>

namespace {

using PrintfFormat::Describe;
using PrintfFormat::SArg;

// Runs Matches over a table of formats and argument lists and checks its verdict together with the
// reason it gives. Nothing is formatted: Describe makes each argument from a type alone, so even
// the %n and %s rows touch no memory through a value. A row fits when each conversion finds an
// argument of its type in order; arguments left over do no harm.
TEST(PrintfFormat, ConversionsAgainstValues)
{
    // Shared by the rows that vary only the format, so that count and order can be tested against
    // the same int and wide string.
    const std::vector<SArg> intAndWide{Describe<int>(), Describe<const wchar_t*>()};
    const struct
    {
        const wchar_t* format;
        std::vector<SArg> args;
        bool fits;
    } cases[] = {
        {L"plain text", {}, true},
        {L"100%% sure", {}, true},
        {L"%d of %ls", intAndWide, true},
        {L"%-5d|%10.3ls", intAndWide, true},
        {L"%d only", intAndWide, true},                      // fewer conversions: the rest are not read
        {L"%d %ls %d", intAndWide, false},                   // more than the call passes
        {L"%ls %d", intAndWide, false},                      // other order
        {L"%s", {Describe<const wchar_t*>()}, false},        // byte string asked, wide given
        {L"%s", {Describe<const char*>()}, true},
        {L"%f and %.2f", {Describe<float>(), Describe<double>()}, true},
        {L"%d", {Describe<double>()}, false},
        {L"%f", {Describe<int>()}, false},
        {L"%ld", {Describe<long>()}, true},
        {L"%lld", {Describe<int>()}, false},
        {L"%u %x %c", {Describe<unsigned>(), Describe<unsigned>(), Describe<char>()}, true},
        {L"%hd", {Describe<short>()}, true},
        {L"%zu", {Describe<size_t>()}, true},
        {L"%*d", {Describe<int>(), Describe<int>()}, true},
        {L"%*d", {Describe<int>()}, false},
        {L"%p", {Describe<void*>()}, true},
        {L"%n", {Describe<int*>()}, false},                  // never writes through a value
        {L"%1$d", {Describe<int>()}, false},
        {L"cut off %", {}, false},
        {L"%y", {Describe<int>()}, false},
        {L"%Lf", {Describe<long double>()}, true},
        {L"%Lf", {Describe<double>()}, false},
        {L"%d", {Describe<bool>()}, true},                   // promoted to int
    };
    for (const auto& c : cases) {
        // New for each row, so an old reason cannot carry over: it must be filled exactly when the
        // format does not fit.
        std::string why;
        EXPECT_EQ(PrintfFormat::Matches(c.format, c.args, &why), c.fits) << std::string(c.format, c.format + wcslen(c.format));
        EXPECT_EQ(why.empty(), c.fits);
    }
}

}  // namespace
