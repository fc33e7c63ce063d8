/*
 * Checks the text helpers: hashing, decoding bytes into letters, narrow and wide conversion,
 * trimming, splitting, number formatting and parsing, and UTF-8 output. Most tests run a small
 * table of inputs against expected results. Decoding depends on two globals, translators and
 * ValidChars, which InitializeValidChars fills from an XML letter sheet; the tests that change
 * them share a fixture that saves them first and restores them afterwards.
 */
#include "Utils/StringUtils.h"

#include "../Support/StderrCapture.h"
#include "CGameOptions.h"
#include "../Support/ScratchDir.h"

#include <gtest/gtest.h>
#include <memory>

using namespace StringUtils;

namespace {

struct HashCase
{
    std::string text;
    uint64_t hash;
};

// The first four are the published values; the rest come from an independent
// reimplementation and pin the tails and blocks those four do not reach.
const HashCase kHashCases[] = {
    {"", 0},
    {"a", 0x00023D4F155EA782ull},
    {"abc", 0x760816D828FB58BAull},
    {"\xC3", 0x000145FC2572FE0Aull},
    {"ab", 0x03C32819596C0D44ull},
    {"abcd", 0x79CADD8BF296DB8Bull},
    {"abcde", 0x3D7B9306890A0C56ull},
    {"\xC3\xB3", 0x0517EECC66576567ull},
    {"ab\xFF", 0x032F4AA7EBB78855ull},
    {"data/images/hero.png", 0xB0218D35B9BFCA67ull},
    {"$$filenames$$", 0xA0023BE458119383ull},
};

TEST(StringUtilsHash, MatchesKnownValues)
{
    // The message gives the length and not the text, because some entries are not valid UTF-8.
    for (const HashCase& c : kHashCases)
        EXPECT_EQ(GetStringHash(c.text), c.hash) << "text of " << c.text.size() << " bytes";
}

TEST(StringUtilsHash, CaseAndEmbeddedNulMatter)
{
    EXPECT_NE(GetStringHash("Data/a.png"), GetStringHash("data/a.png"));
    // The explicit length keeps the bytes after the NUL. Without it the string would stop at "a"
    // and both sides would hash the same text.
    EXPECT_NE(GetStringHash(std::string("a\0b", 3)), GetStringHash("a"));
}

// Swaps in a letter table for one test and puts the real one back afterwards.
class StringUtilsLetters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedTranslators = translators;
        mSavedValidChars = ValidChars;
    }
    void TearDown() override
    {
        translators = mSavedTranslators;
        ValidChars = mSavedValidChars;
        // CheatSheetFormat points this at its scratch directory; clearing it keeps later tests
        // from looking for their letter sheet there.
        CGameOptions::mModDir.clear();
    }

    std::vector<STranslator> mSavedTranslators;
    std::wstring mSavedValidChars;
};

TEST_F(StringUtilsLetters, DecodesOnlyListedPairs)
{
    translators = {{'\xC4', '\x85', 0x105}, {'\xC3', '\xB3', 0xF3}, {'\xC4', '\x85', 0x999}};
    // Bytes that match no entry come through as signed char values: 0xC4 is 196 - 256 = -60 and
    // 0x8D is 141 - 256 = -115. ConvertToWString differs, as it keeps such bytes positive.
    struct
    {
        std::string bytes;
        std::wstring expected;
    } cases[] = {
        {"", L""},
        {"abc", L"abc"},
        {"\xC4\x85", L"\x105"},                           // first of two equal entries wins
        {"x\xC3\xB3y", L"x\xF3y"},
        {"\xC4\x8D", std::wstring{wchar_t(-60), wchar_t(-115)}},  // unlisted pair: bytes alone
        {"a\xC4", std::wstring{L'a', wchar_t(-60)}},      // listed first byte at the very end
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReinterpretFromUTF8(c.bytes), c.expected) << c.bytes;
}

TEST_F(StringUtilsLetters, EmptyTablePassesEveryByte)
{
    translators.clear();
    // The pair that decodes to one letter when listed stays two characters here; 0x85 is 133 - 256
    // = -123.
    EXPECT_EQ(ReinterpretFromUTF8("\xC4\x85"), (std::wstring{wchar_t(-60), wchar_t(-123)}));
}

TEST_F(StringUtilsLetters, ValidCharsStartAsPrintableAscii)
{
    // These are the 95 characters from 0x20 to 0x7E in code order, except that the space stands
    // between Z and the opening bracket.
    const std::wstring ascii =
        L"!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ [\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    EXPECT_EQ(ascii.size(), 95u);
    // Only the first 95 are compared, since letters from a sheet are appended behind them.
    EXPECT_EQ(mSavedValidChars.substr(0, 95), ascii);
}

TEST_F(StringUtilsLetters, ShippedCheatSheetCoversPolishAndWesternLetters)
{
    translators.clear();
    // Cutting back to the ASCII part gives a known start, so the size check below holds even if
    // letters were loaded before this test.
    ValidChars = mSavedValidChars.substr(0, 95);
    InitializeValidChars();

    // Each two-byte sequence must become one character; for example C5 BC gives (0x05 << 6) + 0x3C
    // = 0x17C.
    EXPECT_EQ(ReinterpretFromUTF8("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84"),
              L"Za\x17C\xF3\x142\x107 g\x119\x15Bl\x105 ja\x17A\x144");
    EXPECT_EQ(ReinterpretFromUTF8("\xC3\xA9\xC3\x9F\xC3\xB1\xC3\x87\xC5\x93"), L"\xE9\xDF\xF1\xC7\x153");
    // The two tables run in parallel: the letter of translators[i] sits at position 95 + i.
    ASSERT_EQ(ValidChars.size(), 95 + translators.size());
    for (size_t i = 0; i < translators.size(); ++i)
        EXPECT_EQ(ValidChars[95 + i], static_cast<wchar_t>(translators[i].Code));

    // Reading again replaces the letters instead of adding them twice.
    const std::wstring once = ValidChars;
    const size_t letters = translators.size();
    InitializeValidChars();
    EXPECT_EQ(ValidChars, once);
    EXPECT_EQ(translators.size(), letters);
}

TEST_F(StringUtilsLetters, CheatSheetFormat)
{
    ScratchDir mod;
    mod.Write("data/unicode-cheatsheet.xml",
              "<root type=\"unicode-cheatsheet\">"
              "<letter code=\"261\">\xC4\x85</letter><other code=\"1\">xx</other>"
              "<letter>\xC3\xB3</letter><letter code=\"7\">z</letter></root>");
    // The directory is put straight in front of data/unicode-cheatsheet.xml, so it needs the
    // trailing slash.
    CGameOptions::mModDir = mod.Path().string() + "/";
    translators.clear();
    ValidChars = L"";
    InitializeValidChars();

    // The sheet has four elements, but the one not named letter is skipped.
    ASSERT_EQ(translators.size(), 3u);
    EXPECT_EQ(translators[0].Code, 261);
    EXPECT_EQ(translators[1].Code, 0);  // no code attribute
    EXPECT_EQ(translators[2].First, 'z');
    EXPECT_EQ(translators[2].Second, '\0');  // a one-byte text fills in a zero byte
    // A letter without a code still adds a character, so the string holds a zero in the middle and
    // its length stays in step with translators.
    EXPECT_EQ(ValidChars, (std::wstring{wchar_t(261), wchar_t(0), wchar_t(7)}));
}

TEST_F(StringUtilsLetters, MissingCheatSheetLeavesTablesAlone)
{
    ScratchDir elsewhere;
    // The sheet is looked up by a relative path, so moving to a directory without a data folder
    // makes the open fail.
    ScopedWorkingDir inside(elsewhere.Path());
    translators.clear();
    ValidChars = L"abc";
    std::string log = StderrOf([&] { InitializeValidChars(); });

    EXPECT_NE(log.find("cannot open file data/unicode-cheatsheet.xml"), std::string::npos) << log;
    // A failed read must not empty or extend either table; the one-line log is the only effect.
    EXPECT_TRUE(translators.empty());
    EXPECT_EQ(ValidChars, L"abc");
}

TEST(StringUtilsConversion, NarrowWideRoundTrip)
{
    std::string bytes;
    // All 256 byte values are covered, so the round trip also proves that a NUL does not cut the
    // string short.
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    std::wstring wide = ConvertToWString(bytes);
    EXPECT_EQ(wide[0x41], L'A');
    // A byte from 0x80 up is the letter of its value, never a negative character.
    EXPECT_EQ(wide[0x80], L'\x80');
    EXPECT_EQ(wide[0xFF], L'\xFF');
    EXPECT_EQ(ConvertToString(wide), bytes);
    EXPECT_EQ(ConvertToString(L"\x105"), "\x05");  // keeps the low 8 bits
}

TEST(StringUtilsText, TrimAndUpper)
{
    // Only space, tab, carriage return and line feed are trimmed; vertical tab and form feed stay.
    // Text made up wholly of blanks becomes empty.
    const std::pair<std::string, std::string> trims[] = {
        {"\t abc d\r\n", "abc d"}, {" \t\r\n", ""}, {"", ""}, {"\vx\f", "\vx\f"}};
    for (const auto& [text, expected] : trims) {
        EXPECT_EQ(TrimWhiteSpaces(text), expected);
        EXPECT_EQ(TrimWhiteSpacesW(ConvertToWString(text)), ConvertToWString(expected));
    }
    // Only ASCII letters change case: the byte 0xE9 passes through untouched.
    EXPECT_EQ(ToUpper("MoveUp_1\xE9z"), "MOVEUP_1\xE9Z");
}

TEST(StringUtilsSplit, WSplit)
{
    const struct
    {
        std::wstring text;
        std::vector<std::wstring> pieces;
    } cases[] = {
        {L"", {L""}},
        {L"a b", {L"a", L"b"}},
        {L"a  b", {L"a", L"", L"b"}},
        {L" a ", {L"", L"a", L""}},
    };
    // Each case is copied, which gives WSplit a modifiable string although the table is const.
    for (auto c : cases) {
        int count = -1;
        // The caller owns the returned array, which must be freed with delete[]. It holds one
        // piece more than there are separators, so " a " with two spaces gives three pieces, the
        // outer two empty.
        std::unique_ptr<std::wstring[]> pieces(WSplit(c.text, L' ', &count));
        ASSERT_EQ(count, static_cast<int>(c.pieces.size()));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(pieces[i], c.pieces[i]);
    }
    std::wstring text = L"x,y";
    // The count may be left out with a null pointer, but the caller then has to know the size;
    // "x,y" has two pieces, so index 1 is the last valid one.
    std::unique_ptr<std::wstring[]> pieces(WSplit(text, L',', nullptr));
    EXPECT_EQ(pieces[1], L"y");
}

TEST(StringUtilsSplit, ExplodeExcludeTokenize)
{
    using V = std::vector<std::string>;
    // Empty pieces between and after separators are kept, but an empty text or an empty separator
    // gives no pieces at all.
    EXPECT_EQ(Explode("a--b----c--", "--"), (V{"a", "b", "", "c", ""}));
    EXPECT_EQ(Explode("abc", ""), V{});
    EXPECT_EQ(Explode("", "-"), V{});

    // The old entry shows that Exclude replaces the contents of its output vector. Unlike Explode,
    // it drops empty pieces.
    V out{"stale"};
    Exclude("/a//b/", '/', out);
    EXPECT_EQ(out, (V{"a", "b"}));
    Exclude("", '/', out);
    EXPECT_EQ(out, V{});
    Exclude("whole", '/', out);
    EXPECT_EQ(out, V{"whole"});

    EXPECT_EQ(Tokenize("a.b.", '.'), (V{"a", "b", ""}));
    // An empty text gives one empty piece here, where Explode gives none.
    EXPECT_EQ(Tokenize("", '.'), V{""});
    EXPECT_EQ(Tokenize(".a..b", '.'), (V{"", "a", "", "b"}));
}

TEST(StringUtilsText, ReplaceAllOccurrences)
{
    EXPECT_EQ(ReplaceAllOccurrences("a b c", " ", "~"), "a~b~c");
    EXPECT_EQ(ReplaceAllOccurrences("x\ny", "\n", ";"), "x;y");
    // An empty search text yields an empty result, not the input unchanged.
    EXPECT_EQ(ReplaceAllOccurrences("abc", "", "~"), "");
    EXPECT_EQ(ReplaceAllOccurrences("", " ", "~"), "");
    EXPECT_EQ(ReplaceAllOccurrences("abc", "z", "~"), "abc");
}

TEST(StringUtilsText, ExtractParam)
{
    const std::string text = "go key 12 34\tx ";
    const struct
    {
        std::string key;
        // Counts the words wanted after the key. Zero, or more than there are, takes the rest
        // without its trailing blank. A tab also ends a word, so 2 stops at "12 34", yet it is
        // kept when the result runs past it.
        int words;
        std::string expected;
    } cases[] = {
        {"key", 1, "12"}, {"key", 2, "12 34"}, {"key", 5, "12 34\tx"},
        {"key", 0, "12 34\tx"}, {"nokey", 1, ""}, {"x", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractParam(text, c.key, c.words), c.expected) << c.key << " " << c.words;
}

TEST(StringUtilsNumbers, FloatToString)
{
    const struct
    {
        float value;
        // An upper limit, not a fixed width: trailing zeros and a bare point are dropped, so 0.999
        // at two decimals rounds to 1.00 and prints as "1". Zeros before the point must stay, as
        // in 100 at zero decimals.
        unsigned decimals;
        std::string expected;
    } cases[] = {
        {1.5f, 4, "1.5"}, {10.0f, 4, "10"}, {0.0f, 4, "0"}, {2.25f, 4, "2.25"},
        {100.0f, 2, "100"}, {0.5f, 2, "0.5"}, {100.0f, 0, "100"}, {-0.5f, 3, "-0.5"},
        {1.23456f, 2, "1.23"}, {0.999f, 2, "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToString(c.value, c.decimals), c.expected);
        EXPECT_EQ(FloatToWString(c.value, c.decimals), ConvertToWString(c.expected));
    }
}

TEST(StringUtilsNumbers, GenerateCode)
{
    std::vector<char> letters;
    for (char c = 'a'; c <= 'z'; ++c)
        letters.push_back(c);
    EXPECT_EQ(GenerateCode(letters, 2, 0), "aa");
    EXPECT_EQ(GenerateCode(letters, 2, 1), "ba");
    // The number is written in base 26 with the lowest digit first: 26 is 0 + 1 * 26, giving "ab",
    // and 27 is 1 + 1 * 26, giving "bb".
    EXPECT_EQ(GenerateCode(letters, 2, 26), "ab");
    EXPECT_EQ(GenerateCode(letters, 2, 27), "bb");
    std::vector<char> none;
    // An empty alphabet has no digits and a base of zero, so the result is empty whatever length
    // is asked for.
    EXPECT_EQ(GenerateCode(none, 2, 5), "");
}

TEST(StringUtilsNumbers, ParseAndFromString)
{
    // Parse reads the leading number, skips blanks before it and ignores what follows; text
    // without a number gives 0.
    EXPECT_EQ(Parse<int>(std::string("12abc")), 12);
    EXPECT_EQ(Parse<int>(L"  -7 8"), -7);
    EXPECT_EQ(Parse<int>(L"abc"), 0);
    EXPECT_EQ(Parse<int>(L""), 0);
    EXPECT_EQ(Parse<unsigned int>(L"42"), 42u);
    EXPECT_FLOAT_EQ(Parse<float>(L"2.5x"), 2.5f);
    EXPECT_FLOAT_EQ(Parse<float>(std::string("1e2")), 100.0f);

    // Blank text leaves the value as it was, so a caller's default survives, but text that is not
    // a number fails and also overwrites the value with 0.
    int value = 5;
    EXPECT_FALSE(FromString("", value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(FromString(" \t", value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(FromString("px", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(FromString("12px", value));
    EXPECT_EQ(value, 12);
    float f = 0;
    EXPECT_TRUE(FromString("0.25", f));
    EXPECT_FLOAT_EQ(f, 0.25f);
}

TEST(StringUtilsNumbers, ToString)
{
    EXPECT_EQ(ToString(-1234567), "-1234567");
    // This is above the signed 32-bit maximum of 2147483647, so a detour through int would print a
    // negative number.
    EXPECT_EQ(ToString(4000000000u), "4000000000");
    EXPECT_EQ(ToWString(-3), L"-3");
}

}  // namespace

TEST(StringUtilsUTF8, EachCharacterTakesItsShortestForm)
{
    struct
    {
        std::wstring text;
        // 0x110000 lies one past the last Unicode code point, 0x10FFFF, so AppendUTF8 adds nothing
        // for it.
        std::string console;  // AppendUTF8, character by character
        // Characters this function does not pass on become the replacement character U+FFFD, the
        // bytes EF BF BD, so each still leaves a visible mark.
        std::string shown;    // ConvertToUTF8
    } cases[] = {
        {L"a", "a", "a"},
        {L"\x105", "\xC4\x85", "\xC4\x85"},
        {L"\x20AC", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {L"\x1F600", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD"},  // past the letters the game draws
        {std::wstring(1, wchar_t(0x110000)), "", "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        std::string out;
        for (wchar_t character : c.text)
            AppendUTF8(out, character);
        EXPECT_EQ(out, c.console);
        EXPECT_EQ(ConvertToUTF8(c.text), c.shown);
    }
}
