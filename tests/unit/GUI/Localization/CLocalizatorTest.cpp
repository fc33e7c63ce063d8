// The localiser's lookups before and after a locale, Localize and the
// checked formatting of GetTextf.
#include "GUI/Localization/CLocalizator.h"

#include "../../Support/ScratchDir.h"
#include "../../Support/StderrCapture.h"
#include "Utils/StringUtils.h"

#include <gtest/gtest.h>

namespace {

// Checks the localiser's lookups without a locale, after a load, and through the formatting of
// GetTextf. The localiser is a singleton that outlives each test, so the fixture unloads it before
// and after, and no test sees the entries of another. LoadEntries wraps the given entries in a
// locale file and loads it quietly. The GetTextf tests set a format from that file against the
// values of the call and expect the key itself when the two do not go together.
class CLocalizatorTest : public ::testing::Test
{
protected:
    void SetUp() override { CLocalizator::GetSingleton()->Unload(); }
    void TearDown() override { CLocalizator::GetSingleton()->Unload(); }

    void LoadEntries(const std::string& entries)
    {
        const std::string path =
            mDir.Write("locale.xml", "<root type=\"locale\" name=\"English\" code=\"en\">" + entries + "</root>");
        Quietly([&] { CLocalizator::GetSingleton()->Load(path); });
    }

    ScratchDir mDir;
};

TEST_F(CLocalizatorTest, BeforeAnyLocale)
{
    CLocalizator* l = CLocalizator::GetSingleton();
    EXPECT_EQ(l->GetText("GAME_TITLE"), L"");
    EXPECT_EQ(l->Get("GAME_TITLE").mText, L"-undefined-");
    EXPECT_FLOAT_EQ(l->GetFontSize("GAME_TITLE"), 100.0f);
    EXPECT_EQ(l->GetFontSizeType("GAME_TITLE"), GUI::GU_PIXELS);
    EXPECT_FLOAT_EQ(l->GetPadding("GAME_TITLE").mTop, 0.0f);
    EXPECT_EQ(l->GetFont(GUI::LFT_DIALOG), "");
    EXPECT_EQ(l->GetTextf("GAME_TITLE", 3), L"");
    EXPECT_EQ(l->Localize(std::string("$GAME_TITLE")), L"");
    EXPECT_EQ(l->Localize(std::wstring(L"plain")), L"plain");
}

TEST_F(CLocalizatorTest, FirstLoadMakesTheLocaleEvenForAFileThatIsNone)
{
    CLocalizator* l = CLocalizator::GetSingleton();
    Quietly([&] { l->Load(mDir.Write("config.xml", "<root type=\"config\"/>")); });
    EXPECT_EQ(l->GetText("GAME_TITLE"), L"???");
    EXPECT_EQ(l->GetFont(GUI::LFT_DIALOG), "");  // fonts come with the first locale file
}

TEST_F(CLocalizatorTest, LookupsAndLocalize)
{
    LoadEntries("<entry><key>GAME_TITLE</key><value>Quillmoor</value><size>30%</size></entry>");
    CLocalizator* l = CLocalizator::GetSingleton();
    EXPECT_EQ(l->GetText("GAME_TITLE"), L"Quillmoor");
    EXPECT_EQ(l->GetText("NOPE"), L"???");
    EXPECT_EQ(l->Get("NOPE").mText, L"-undefined-");
    EXPECT_EQ(l->GetFontSizeType("GAME_TITLE"), GUI::GU_PERCENT);
    EXPECT_EQ(l->GetFont(GUI::LFT_DIALOG), "data/GUI/verdana.ttf");
    EXPECT_EQ(l->GetFont(static_cast<GUI::localFontType>(7)), "");

    EXPECT_EQ(l->Localize(std::wstring(L"$GAME_TITLE")), L"Quillmoor");
    EXPECT_EQ(l->Localize(std::string("$GAME_TITLE")), L"Quillmoor");
    // Only a leading $ asks for a lookup. The same word without it comes back unchanged, although
    // the key exists.
    EXPECT_EQ(l->Localize(std::wstring(L"GAME_TITLE")), L"GAME_TITLE");
    EXPECT_EQ(l->Localize(std::string("")), L"");
    EXPECT_EQ(l->Localize(std::string("$")), L"???");  // the empty key
    EXPECT_EQ(l->Localize(std::wstring(L"$")), L"???");
}

TEST_F(CLocalizatorTest, GetTextfFormatsMatchingTexts)
{
    LoadEntries("<entry><key>COUNT</key><value>%d left of %ls</value></entry>"
                "<entry><key>EMPTY</key><value></value></entry>"
                "<entry><key>PLAIN</key><value>no values</value></entry>");
    CLocalizator* l = CLocalizator::GetSingleton();
    EXPECT_EQ(l->GetTextf("COUNT", 3, L"ten"), L"3 left of ten");
    EXPECT_EQ(l->GetTextf("EMPTY", 3), L"");
    EXPECT_EQ(l->GetTextf("PLAIN"), L"no values");
    // Values the text does not use are allowed, so a translation may leave them out.
    EXPECT_EQ(l->GetTextf("PLAIN", 1, 2.5), L"no values");
}

TEST_F(CLocalizatorTest, GetTextfFallsBackToTheKeyForAForeignFormat)
{
    // Both entries are called with the single int 7. MOD_TEXT starts with %s, which an int does
    // not fit, and TOO_MANY asks for a second int that was not passed.
    LoadEntries("<entry><key>MOD_TEXT</key><value>%s has %d and %n</value></entry>"
                "<entry><key>TOO_MANY</key><value>%d %d</value></entry>");
    CLocalizator* l = CLocalizator::GetSingleton();
    for (const char* key : {"MOD_TEXT", "TOO_MANY"}) {
        const std::string log = StderrOf([&] { EXPECT_EQ(l->GetTextf(key, 7), StringUtils::ConvertToWString(key)); });
        EXPECT_NE(log.find(std::string("WARNING: locale text of ") + key + " does not fit its values"), std::string::npos)
            << log;
    }
}

TEST_F(CLocalizatorTest, GetTextfOutputThatDoesNotFitGivesTheKey)
{
    // The format fits its int, so it passes the check of types and fails only when formatted:
    // 40000 characters are too many for the output. Hence a different message from the test above.
    LoadEntries("<entry><key>WIDE</key><value>%40000d</value></entry>");
    StderrCapture captured;
    EXPECT_EQ(CLocalizator::GetSingleton()->GetTextf("WIDE", 1), L"WIDE");
    EXPECT_NE(captured.Take().find("could not be formatted"), std::string::npos);
}

}  // namespace
