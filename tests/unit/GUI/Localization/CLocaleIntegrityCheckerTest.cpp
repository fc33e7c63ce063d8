// The locale check on small language folders: missing and extra keys (also
// after the end of the shorter file), missing files, unreadable files,
// subfolders and the final answer.
#include "GUI/Localization/CLocaleIntegrityChecker.h"

#include "../../Support/ScratchDir.h"
#include "../../Support/SourceDir.h"
#include "../../Support/StderrCapture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Writes small locale folders to a scratch directory, runs the checker over them and compares both
// its bool answer and its printed report. The scratch directory is also the working directory, so
// the relative data/locale paths handed to the checker land on the files a test has just written.
// CheckPair compares two files and CheckLanguages whole language folders; both leave the printed
// text in mLog, where Logged searches it. The answer is true when something is wrong, so
// EXPECT_FALSE marks the good case. The last test turns to the pl and en folders of the source
// tree instead.
std::string LocaleWithKeys(const std::vector<std::string>& keys)
{
    std::string text = "<root type=\"locale\">";
    for (const std::string& key : keys)
        text += "<entry><key>" + key + "</key><value>v</value></entry>";
    return text + "</root>";
}

class CLocaleIntegrityCheckerTest : public ::testing::Test
{
protected:
    void File(const std::string& path, const std::vector<std::string>& keys)
    {
        mDir.Write("data/locale/" + path, LocaleWithKeys(keys));
    }

    // The answer of the check, with what it printed in mLog.
    bool CheckPair(const std::string& a, const std::string& b)
    {
        // The capture has to exist before the checker runs, or the report would go to the real
        // stderr and mLog would stay empty.
        StderrCapture captured;
        const bool answer = CLocaleIntegrityChecker().Check("data/locale/" + a, "data/locale/" + b);
        mLog = captured.Take();
        return answer;
    }

    bool CheckLanguages(const std::vector<std::string>& languages)
    {
        StderrCapture captured;
        const bool answer = CLocaleIntegrityChecker().Check(languages);
        mLog = captured.Take();
        return answer;
    }

    bool Logged(const std::string& text) const { return mLog.find(text) != std::string::npos; }

    ScratchDir mDir;
    // Must stay below mDir: members are made in the order they are declared, and this one reads
    // mDir.Path(). It is also destroyed before mDir.
    ScopedWorkingDir mCwd{mDir.Path()};
    std::string mLog;
};

TEST_F(CLocaleIntegrityCheckerTest, SameKeysGiveOneOkLine)
{
    // The two files hold the same keys in opposite order, so the OK line also shows that the order
    // of entries does not matter.
    File("pl/a.xml", {"A", "B"});
    File("en/a.xml", {"B", "A"});
    EXPECT_FALSE(CheckPair("pl/a.xml", "en/a.xml"));
    EXPECT_TRUE(Logged("Comparing 'pl/a.xml' with 'en/a.xml'... 2 entries OK!\n")) << mLog;
}

TEST_F(CLocaleIntegrityCheckerTest, MissingExtraAndTailKeys)
{
    const struct
    {
        std::vector<std::string> a, b;
        std::vector<std::string> lines;
    } cases[] = {
        {{"A", "C"}, {"A", "B", "C"}, {"\nmissing B"}},
        {{"A", "B", "C"}, {"A", "C"}, {"\nextra B"}},
        {{"A"}, {"A", "B", "C"}, {"\nmissing B", "\nmissing C"}},   // after the end of the shorter file
        {{"A", "Y", "Z"}, {"A"}, {"\nextra Y", "\nextra Z"}},
        {{}, {"A"}, {"\nmissing A"}},                                 // an empty file is compared too
        {{"key"}, {"KEY"}, {"\nextra key", "\nmissing KEY"}},        // letter case counts
    };
    // Each round overwrites the same two files, so a case sees only its own keys.
    for (const auto& c : cases) {
        File("pl/a.xml", c.a);
        File("en/a.xml", c.b);
        EXPECT_TRUE(CheckPair("pl/a.xml", "en/a.xml"));
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Logged(line)) << line << " in " << mLog;
        // The summary counts the longer file, not the differences: "key" against "KEY" reports two
        // differing lines but "1 entries", while {"A"} against {"A", "B", "C"} reports 3.
        const size_t count = std::max(c.a.size(), c.b.size());
        EXPECT_TRUE(Logged("\n" + std::to_string(count) + " entries\n")) << mLog;
        EXPECT_FALSE(Logged("OK!")) << mLog;
    }
}

TEST_F(CLocaleIntegrityCheckerTest, UnreadableFilesAreErrors)
{
    File("en/a.xml", {"A"});
    mDir.Write("data/locale/pl/a.xml", "<root type=\"locale\"><entry>");  // broken
    EXPECT_TRUE(CheckPair("pl/a.xml", "en/a.xml"));
    EXPECT_TRUE(Logged("ERROR: 'data/locale/pl/a.xml' is not a readable locale file")) << mLog;

    // Both files are well-formed and equal, but their root type is not locale. Equal content must
    // not earn them an OK.
    mDir.Write("data/locale/pl/b.xml", "<root type=\"config\"/>");
    mDir.Write("data/locale/en/b.xml", "<root type=\"config\"/>");
    EXPECT_TRUE(CheckPair("pl/b.xml", "en/b.xml"));
    EXPECT_FALSE(Logged("OK!")) << mLog;
}

TEST_F(CLocaleIntegrityCheckerTest, WholeCheckPassesOnConsistentLanguages)
{
    File("pl/menu.xml", {"A"});
    File("en/menu.xml", {"A"});
    File("pl/sub/x.xml", {"B"});
    File("en/sub/x.xml", {"B"});
    // This key has no partner in en. If the check went into .svn, it would report a missing file
    // and the answer below would turn true.
    File("pl/.svn/entries.xml", {"ONLY_HERE"});
    EXPECT_FALSE(CheckLanguages({"pl", "en"}));
    EXPECT_TRUE(Logged("--- Performing locale check ---\nComparing 'pl' with 'en'\n")) << mLog;
    EXPECT_TRUE(Logged("Comparing 'pl/sub/x.xml' with 'en/sub/x.xml'... 1 entries OK!\n")) << mLog;
    EXPECT_TRUE(Logged("\n- missing files: 0\n- files with missing keys: 0\n--- Locale check completed ---\n"));
    EXPECT_FALSE(Logged(".svn")) << mLog;
}

TEST_F(CLocaleIntegrityCheckerTest, MissingFilesOnEitherSideAndAtTheTail)
{
    File("pl/a.xml", {"A"});
    File("en/a.xml", {"A"});
    // In name order pl ends with only-pl.xml, so both z-only-en.xml and zz-tail.xml lie beyond its
    // last file. One file missing in en and two in pl give the 3 of the summary.
    File("pl/only-pl.xml", {"A"});
    File("en/z-only-en.xml", {"A"});
    File("en/zz-tail.xml", {"A"});
    EXPECT_TRUE(CheckLanguages({"pl", "en"}));
    EXPECT_TRUE(Logged("Language: en - missing file: /only-pl.xml\n")) << mLog;
    EXPECT_TRUE(Logged("Language: pl - missing file: /z-only-en.xml\n")) << mLog;
    EXPECT_TRUE(Logged("Language: pl - missing file: /zz-tail.xml\n")) << mLog;
    EXPECT_TRUE(Logged("- missing files: 3\n- files with missing keys: 0\n")) << mLog;
}

TEST_F(CLocaleIntegrityCheckerTest, KeyDifferencesCountFiles)
{
    File("pl/a.xml", {"A"});
    File("en/a.xml", {"A", "B"});
    File("pl/b.xml", {"C"});
    mDir.Write("data/locale/en/b.xml", "not xml at all");
    EXPECT_TRUE(CheckLanguages({"pl", "en"}));
    EXPECT_TRUE(Logged("- missing files: 0\n- files with missing keys: 2\n")) << mLog;
}

TEST_F(CLocaleIntegrityCheckerTest, NothingToCompareIsNoSuccess)
{
    File("en/a.xml", {"A"});
    // There is no pl folder at all. No key differs, yet the answer is true, so a mistyped language
    // cannot pass as a good check.
    EXPECT_TRUE(CheckLanguages({"pl", "en"}));
    EXPECT_TRUE(Logged("WARNING: language 'pl' not found!\n")) << mLog;
    EXPECT_TRUE(Logged("ERROR: no files found in 1 or more languages!\n")) << mLog;

    EXPECT_TRUE(CheckLanguages({}));
    EXPECT_TRUE(Logged("ERROR: no languages selected!\n")) << mLog;
    EXPECT_TRUE(Logged("ERROR: no files found in 1 or more languages!\n")) << mLog;

    // Here the folder exists but is empty, which has to fail just like an absent one.
    std::filesystem::create_directories(mDir.Path() / "data/locale/de");
    EXPECT_TRUE(CheckLanguages({"en", "de"}));

    // One language alone compares nothing, but it must hold a locale file.
    EXPECT_FALSE(CheckLanguages({"en"})) << mLog;
    // The folder is not empty this time, but a .txt file does not count as a locale file.
    mDir.Write("data/locale/fr/readme.txt", "not a locale file");
    EXPECT_TRUE(CheckLanguages({"fr"}));
    EXPECT_TRUE(Logged("ERROR: no locale files for language fr in data/locale/fr\n")) << mLog;
}

TEST_F(CLocaleIntegrityCheckerTest, ShippedLocalesAgree)
{
    // Replaces the fixture's scratch directory as the working directory for this test, so that
    // data/locale means the shipped files.
    ScopedWorkingDir root(SourceDir());
    EXPECT_FALSE(CheckLanguages({"pl", "en"})) << mLog;
}

}  // namespace
