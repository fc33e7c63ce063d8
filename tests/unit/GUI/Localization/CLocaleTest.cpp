// Locale files merged into one language: entries, sizes, paddings, fonts and
// what a lookup answers for a key that is not there.
#include "GUI/Localization/CLocale.h"

#include "../../Support/ScratchDir.h"
#include "../../Support/StderrCapture.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Writes small locale files to a scratch directory, loads them into one CLocale and checks what
// its lookups answer for hashed keys. Entry and LocaleFile build the XML, and the fixture's Load
// returns what was printed, so a test can check the key count and the warnings along with the
// data. Loading again into the same mLocale merges the files, which the tests of replaced entries
// and fonts depend on. The last test does without the fixture and loads the shipped en and pl
// folders, looking for keys given twice.
uint64_t Hash(const char* key)
{
    return StringUtils::GetStringHash(key);
}

// The extra text is raw XML placed after the value, such as "<size>24</size>". Nothing is escaped,
// so keys and values must not hold characters like < or &.
std::string Entry(const std::string& key, const std::string& value, const std::string& extra = "")
{
    return "<entry><key>" + key + "</key><value>" + value + "</value>" + extra + "</entry>";
}

std::string LocaleFile(const std::string& entries)
{
    return "<root type=\"locale\" name=\"Polski\" code=\"pl\">" + entries + "</root>";
}

class CLocaleTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const std::string& entries)
    {
        return mDir.Write(name, LocaleFile(entries));
    }

    // Loads the file and answers what the load printed.
    std::string Load(const std::string& path)
    {
        return StderrOf([&] { mLocale.Load(path); });
    }

    ScratchDir mDir;
    CLocale mLocale;
};

TEST_F(CLocaleTest, LaterFileWinsAndIsNotCountedAgain)
{
    const std::string first = Write("a.xml", Entry("GAME_TITLE", "Old", "<size>24</size>") + Entry("ONLY_A", "a"));
    const std::string second = Write("b.xml", Entry("GAME_TITLE", "New", "<size>50%</size><padding>1,2,3,4</padding>"));
    EXPECT_NE(Load(first).find("Locale: 2 keys in " + first + "\n"), std::string::npos);
    // Held as a reference on purpose: a copy would go on reading "Old" after the second load and
    // could not show that the text is replaced in place.
    const std::wstring& title = mLocale.GetText(Hash("GAME_TITLE"));

    const std::string log = Load(second);
    // The second file has one entry, but its key is already known, so it adds 0 new keys.
    EXPECT_NE(log.find("Locale: 0 keys in " + second + "\n"), std::string::npos);
    EXPECT_NE(log.find("WARNING: locale key 'GAME_TITLE' in " + second + " replaces an earlier entry"),
              std::string::npos);
    EXPECT_EQ(title, L"New");  // replaced in place: the reference stays good
    const SLocalizedText entry = mLocale.Get(Hash("GAME_TITLE"));
    // The size is replaced along with the text: 24 pixels from the first file become 50 percent.
    EXPECT_FLOAT_EQ(entry.mSize, 50.0f);
    EXPECT_EQ(entry.mSizeUnit, GUI::GU_PERCENT);
    EXPECT_FLOAT_EQ(entry.mPadding.mBottom, 4.0f);
    EXPECT_EQ(mLocale.GetText(Hash("ONLY_A")), L"a");
    EXPECT_EQ(mLocale.GetName(), L"Polski");
    EXPECT_EQ(mLocale.GetCode(), L"pl");
}

TEST_F(CLocaleTest, DuplicateKeyInOneFileWarnsAndTheLaterWins)
{
    const std::string path = Write("dup.xml", Entry("K", "first") + Entry("K", "second"));
    const std::string log = Load(path);
    EXPECT_NE(log.find("WARNING: locale key 'K' in " + path), std::string::npos);
    EXPECT_NE(log.find("Locale: 1 keys in "), std::string::npos);
    EXPECT_EQ(mLocale.GetText(Hash("K")), L"second");
}

TEST_F(CLocaleTest, SizeTexts)
{
    // Number and unit are read separately. Without a leading number the size is 100, and a percent
    // sign still sets the unit, so "%" gives 100 percent while "big" gives 100 pixels.
    const struct
    {
        const char* size;  // null: no size element
        float expected;
        GUI::guiUnit unit;
    } cases[] = {
        {"50%", 50.0f, GUI::GU_PERCENT}, {"24", 24.0f, GUI::GU_PIXELS},    {nullptr, 100.0f, GUI::GU_PIXELS},
        {"", 100.0f, GUI::GU_PIXELS},    {"12px", 12.0f, GUI::GU_PIXELS}, {" 7%", 7.0f, GUI::GU_PERCENT},
        {"big", 100.0f, GUI::GU_PIXELS}, {"%", 100.0f, GUI::GU_PERCENT},
    };
    std::string entries;
    // A null size leaves the element out, while "" writes an empty one; both must give the
    // default. The keys S0, S1 and so on are built again from the index in the loop below.
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        entries += Entry("S" + std::to_string(i), "x", cases[i].size ? "<size>" + std::string(cases[i].size) + "</size>" : "");
    Load(Write("sizes.xml", entries));
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const uint64_t hash = StringUtils::GetStringHash("S" + std::to_string(i));
        EXPECT_FLOAT_EQ(mLocale.GetFontSize(hash), cases[i].expected) << i;
        EXPECT_EQ(mLocale.GetFontSizeType(hash), cases[i].unit) << i;
    }
}

TEST_F(CLocaleTest, PaddingTextsNeverReadPastTheirPieces)
{
    // The pieces are left, top, right and bottom. One that is absent or not a number counts as 0
    // without shifting the rest, so "1,x,3,4" gives 1, 0, 3, 4; a fifth piece is ignored.
    const struct
    {
        std::wstring text;
        float left, top, right, bottom;
    } cases[] = {
        {L"10,5,10,5", 10, 5, 10, 5}, {L"10,5", 10, 5, 0, 0}, {L"7", 7, 0, 0, 0}, {L"", 0, 0, 0, 0},
        {L"1,x,3,4", 1, 0, 3, 4},     {L"1,2,3,4,5", 1, 2, 3, 4}, {L",,,9", 0, 0, 0, 9},
    };
    for (auto c : cases) {
        const STextPadding padding(c.text);
        EXPECT_FLOAT_EQ(padding.mLeft, c.left);
        EXPECT_FLOAT_EQ(padding.mTop, c.top);
        EXPECT_FLOAT_EQ(padding.mRight, c.right);
        EXPECT_FLOAT_EQ(padding.mBottom, c.bottom);
    }
}

TEST_F(CLocaleTest, FontsFallBackPerSlot)
{
    Load(Write("fonts.xml", Entry("FONT_MENU", "data/GUI/argor.ttf") + Entry("FONT_DIALOG", "???")));
    EXPECT_EQ(mLocale.GetFont(GUI::LFT_MENU), "data/GUI/argor.ttf");
    EXPECT_EQ(mLocale.GetFont(GUI::LFT_DIALOG), "data/GUI/verdana.ttf");
    EXPECT_EQ(mLocale.GetFont(GUI::LFT_MESSAGE), "data/GUI/monotype-corsiva.ttf");
    EXPECT_EQ(mLocale.GetFont(GUI::LFT_CONSOLE), "data/GUI/free_mono.ttf");
    // A later file can change a font chosen by an earlier one.
    Load(Write("more.xml", Entry("FONT_CONSOLE", "data/GUI/argor.ttf")));
    EXPECT_EQ(mLocale.GetFont(GUI::LFT_CONSOLE), "data/GUI/argor.ttf");
}

TEST_F(CLocaleTest, UnknownKeysAndLookupsAddNothing)
{
    Load(Write("one.xml", Entry("KNOWN", "yes")));
    EXPECT_EQ(mLocale.GetText(Hash("MISSING")), L"???");
    const SLocalizedText undefined = mLocale.Get(Hash("MISSING"));
    EXPECT_EQ(undefined.mText, L"-undefined-");
    EXPECT_FLOAT_EQ(undefined.mSize, 100.0f);
    EXPECT_EQ(undefined.mSizeUnit, GUI::GU_PIXELS);
    EXPECT_FLOAT_EQ(mLocale.GetPadding(Hash("MISSING")).mLeft, 0.0f);
    // Still 1 after three lookups of a missing key, so a lookup must not insert an entry.
    EXPECT_EQ(mLocale.GetKeyCount(), 1u);
}

TEST_F(CLocaleTest, FilesThatAreNoLocaleChangeNothing)
{
    // The entry itself is valid and only the root type is wrong, so K must not be taken over.
    const std::string other = mDir.Write("other.xml", "<root type=\"config\">" + Entry("K", "v") + "</root>");
    const std::string broken = mDir.Write("broken.xml", "<root type=\"locale\"><entry>");
    EXPECT_EQ(Load(other).find("Locale:"), std::string::npos);
    EXPECT_EQ(Load(broken).find("Locale:"), std::string::npos);
    EXPECT_EQ(Load(mDir / "absent.xml").find("Locale:"), std::string::npos);
    EXPECT_EQ(mLocale.GetKeyCount(), 0u);
    // Even the default fonts are absent until a real locale file has been loaded.
    EXPECT_EQ(mLocale.GetFont(GUI::LFT_MENU), "");
}

TEST_F(CLocaleTest, EntryWithoutKeyOrValue)
{
    Load(Write("odd.xml", "<entry><value>no key</value></entry><entry><key>NO_VALUE</key></entry>"));
    EXPECT_EQ(mLocale.GetText(Hash("")), L"no key");
    EXPECT_EQ(mLocale.GetText(Hash("NO_VALUE")), L"");
}

TEST_F(CLocaleTest, ValuesAreDecodedFromUtf8)
{
    // Comes before the load, because the load is what decodes the text.
    StringUtils::InitializeValidChars();
    Load(Write("pl.xml", Entry("WORD", "Wyjście")));
    EXPECT_EQ(mLocale.GetText(Hash("WORD")), L"Wyj\u015bcie");
}


// A second entry for a key shadows the first without a word in the game; the
// shipped languages give each text once.
TEST(CShippedLocale, EachKeyIsGivenOnce)
{
    for (const char* language : {"data/locale/en", "data/locale/pl"}) {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(language))
            if (entry.path().extension() == ".xml")
                files.push_back(entry.path().string());
        // Directory iteration has no fixed order. Sorting keeps the load order the same on each
        // run, and with it the file named in a failure.
        std::sort(files.begin(), files.end());
        // Without this an empty folder would skip the loop below and pass.
        ASSERT_FALSE(files.empty()) << language;
        // A fresh locale for each language: en and pl share their keys, so a common one would warn
        // about the second language's entries.
        CLocale locale;
        for (const std::string& file : files)
            EXPECT_EQ(StderrOf([&] { locale.Load(file); }).find("replaces an earlier entry"), std::string::npos)
                << file;
    }
}

}  // namespace
