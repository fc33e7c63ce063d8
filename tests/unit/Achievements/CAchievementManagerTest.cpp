// The achievements: the file as Save writes it (escaped), Load and the merge
// of the data file's list with the user's marks, "add-achievement" with its
// messages and the file it writes, and a user file that cannot be read.
#include "Achievements/CAchievementManager.h"

#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"
#include "CGameOptions.h"
#include "Console/CConsole.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

typedef CAchievementManager::SAchievement Achievement;

// The strings go into the XML as they are, so a caller whose value holds markup passes it already
// escaped. Tabs, line breaks and the order of the children must match what Save writes, since
// several tests compare whole files byte for byte.
std::string AchievementEntry(const std::string& name, bool completed, const std::string& desc = "d", const std::string& image = "i")
{
    return "\t<achievement>\n\t\t<name value=\"" + name + "\" />\n\t\t<desc value=\"" + desc +
           "\" />\n\t\t<image value=\"" + image + "\" />\n\t\t<completed value=\"" + (completed ? "1" : "0") +
           "\" />\n\t</achievement>\n";
}

// No line break follows the closing tag, and empty entries leave just the two root lines.
std::string AchievementsFile(const std::string& entries)
{
    return "<root type=\"achievements\">\n" + entries + "</root>";
}

// The manager under test is reached through its singleton and is not part of the fixture, so SetUp
// only redirects where it writes. A test that loads twice calls Clear itself when the earlier list
// would blur the result.
class CAchievementManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CConsole::GetSingleton();
        // "add-achievement" and Earn write achievements.xml under this directory, so it must point
        // at the scratch directory before either one runs.
        CGameOptions::GetSingleton()->mUserDir = mUser.Path().string();
    }

    // Static, so that the lambdas handed to StderrOf can call it without capturing the test
    // object.
    static CAchievementManager* Manager() { return CAchievementManager::GetSingleton(); }
    std::string UserFile() const { return mUser / "achievements.xml"; }

    // What "add-achievement" with these words prints on the console.
    static std::string Add(const std::vector<std::wstring>& words)
    {
        // The first word is the command's own name and is counted too, so a call with one word is
        // a call without an argument.
        return StderrOf([&] { Manager()->AddAchievement(words.size(), words); });
    }

    // Puts name and mark into one string, "b+" for an earned b and "a-" for an unearned a, so that
    // a single comparison checks names, order and marks.
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const Achievement& achievement : Manager()->GetAchievements())
            names.push_back(achievement.name + (achievement.completed ? "+" : "-"));
        return names;
    }

    // Two directories, because the data file and the user's file may both be called
    // achievements.xml and must not overwrite each other. Googletest makes a new fixture object,
    // and so a new pair, for each test.
    ScratchDir mData;
    ScratchDir mUser;
};

}  // namespace

TEST_F(CAchievementManagerTest, SaveWritesTheLayoutLoadReads)
{
    const std::string text = AchievementsFile(AchievementEntry("$ACH_A", false, "$ACH_A_DESC", "data/a.png") + AchievementEntry("$ACH_B", true));
    ASSERT_TRUE(Manager()->Load(mData.Write("achievements.xml", text)));
    EXPECT_EQ(Names(), (std::vector<std::string>{"$ACH_A-", "$ACH_B+"}));
    EXPECT_EQ(Manager()->GetAchievements()[0].desc, "$ACH_A_DESC");
    EXPECT_EQ(Manager()->GetAchievements()[0].image, "data/a.png");
    EXPECT_EQ(Manager()->GetPath(), mData / "achievements.xml");
    ASSERT_TRUE(Manager()->Save(mData / "out.xml"));
    // The second entry was built with the helper's default desc and image, so equality also shows
    // that those values survive the round trip.
    EXPECT_EQ(ReadBytes(mData / "out.xml"), text);
}

TEST_F(CAchievementManagerTest, AnEmptyListIsTheRootAlone)
{
    // Nothing is loaded first, so the expected text relies on the manager's list being empty when
    // the test starts.
    ASSERT_TRUE(Manager()->Save(mData / "out.xml"));
    EXPECT_EQ(ReadBytes(mData / "out.xml"), "<root type=\"achievements\">\n</root>");
}

// A quote, a less-than sign or an ampersand would end the value or break the file.
TEST_F(CAchievementManagerTest, MarkupInAValueIsEscapedAndReadBack)
{
    ASSERT_TRUE(Manager()->Load(mData.Write("a.xml", AchievementsFile(AchievementEntry("Q&amp;A &quot;x&quot; &lt;b&gt;", true)))));
    ASSERT_EQ(Names(), (std::vector<std::string>{"Q&A \"x\" <b>+"}));
    ASSERT_TRUE(Manager()->Save(mData / "out.xml"));
    // The search includes the attribute's own quotes, so it matches only if the whole value was
    // written escaped.
    EXPECT_NE(ReadBytes(mData / "out.xml").find("value=\"Q&amp;A &quot;x&quot; &lt;b&gt;\""), std::string::npos);
    // Without this the old entry would still be listed, and the last check could pass even if the
    // saved file gave nothing back.
    Manager()->Clear();
    ASSERT_TRUE(Manager()->Load(mData / "out.xml"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Q&A \"x\" <b>+"}));
}

TEST_F(CAchievementManagerTest, MissingChildrenReadAsEmptyAndUnearned)
{
    // The root has a value of its own, which must not turn up as the missing desc or image. The
    // second entry has no name but is still listed, and its "7" counts as completed.
    ASSERT_TRUE(Manager()->Load(
        mData.Write("a.xml", "<root type=\"achievements\" value=\"root\"><achievement><name value=\"n\"/></achievement>"
                             "<achievement><completed value=\"7\"/></achievement></root>")));
    // Stops the test here if an entry is missing, since the lines below index both.
    ASSERT_EQ(Manager()->GetAchievements().size(), 2u);
    const Achievement& first = Manager()->GetAchievements()[0];
    EXPECT_EQ(first.name, "n");
    EXPECT_EQ(first.desc, "");
    EXPECT_EQ(first.image, "");
    EXPECT_FALSE(first.completed);
    EXPECT_EQ(Manager()->GetAchievements()[1].name, "");
    EXPECT_TRUE(Manager()->GetAchievements()[1].completed);
}

TEST_F(CAchievementManagerTest, AFileOfAnotherTypeAddsNothing)
{
    const std::string err =
        StderrOf([&] { EXPECT_FALSE(Manager()->Load(mData.Write("a.xml", "<root type=\"dialog\"/>"))); });
    EXPECT_NE(err.find("ERROR loading achievements: invalid XML type: dialog (\"achievements\" expected)"),
              std::string::npos);
    EXPECT_TRUE(Manager()->GetAchievements().empty());
    // The path is taken over only from a file that was accepted; a refused one leaves it empty.
    EXPECT_EQ(Manager()->GetPath(), "");
}

// The list is the data file's, in its order; the user's file brings the marks,
// and what only it lists is kept after the data file's.
TEST_F(CAchievementManagerTest, TheDataFilesListTakesTheUsersMarks)
{
    // The two files differ in order on purpose: the result follows a, new, b from here, while the
    // mark on b can only come from the user's file.
    const std::string data = mData.Write("achievements.xml", AchievementsFile(AchievementEntry("a", false) + AchievementEntry("new", false) + AchievementEntry("b", false)));
    const std::string user = mUser.Write("achievements.xml", AchievementsFile(AchievementEntry("b", true) + AchievementEntry("a", false) + AchievementEntry("gone", true)));
    const std::string err = StderrOf([&] { Manager()->LoadWithMarks(data, user); });
    // The list is the data file's: what only the user's file names is dropped, and not written back.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a-", "new-", "b+"}));
    // After a merge the path is the user's file, although the list came from the data file.
    EXPECT_EQ(Manager()->GetPath(), user);
    EXPECT_NE(err.find("WARNING: " + user + " names 1 achievements that " + data + " does not list (the first: "
                       "\"gone\"); they are dropped"),
              std::string::npos)
        << err;
    // Marking a makes the manager write its list over the user's file, which shows whether the
    // dropped name comes back.
    Add({L"add-achievement", L"a"});
    std::ifstream written(UserFile());
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // Searched with its quotes, because a bare a also occurs in the tag names.
    EXPECT_NE(text.find("\"a\""), std::string::npos) << text;
    EXPECT_EQ(text.find("gone"), std::string::npos) << text;
}

TEST_F(CAchievementManagerTest, WithoutAUserFileTheDataFileIsRead)
{
    const std::string data = mData.Write("achievements.xml", AchievementsFile(AchievementEntry("a", true)));
    Manager()->LoadWithMarks(data, "");
    // With no user's file to merge, the data file's own mark stands.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a+"}));
    EXPECT_EQ(Manager()->GetPath(), data);
}

// A file cut short by a crash, or one of another kind, loses its marks, not the list.
TEST_F(CAchievementManagerTest, AnUnreadableUserFileKeepsTheListAndSaysSo)
{
    const std::string data = mData.Write("achievements.xml", AchievementsFile(AchievementEntry("a", false) + AchievementEntry("b", false)));
    // Three ways to fail: 60 characters end inside the name tag, just before its "/>"; then an
    // empty file; then a well-formed root of the wrong type.
    for (const std::string& broken : {AchievementsFile(AchievementEntry("a", true)).substr(0, 60), std::string(), std::string("<root type=\"x\"/>")}) {
        SCOPED_TRACE(broken);
        // Listed again, the names merge: each round starts from the same list.
        Manager()->Clear();
        const std::string user = mUser.Write("achievements.xml", broken);
        const std::string err = StderrOf([&] { Manager()->LoadWithMarks(data, user); });
        EXPECT_EQ(Names(), (std::vector<std::string>{"a-", "b-"}));
        EXPECT_NE(err.find("WARNING: the earned achievements in " + user + " could not be read; " + data +
                           " lists them unearned"),
                  std::string::npos)
            << err;
        // The path falls back to the data file, unlike after a successful merge.
        EXPECT_EQ(Manager()->GetPath(), data);
    }
}

TEST_F(CAchievementManagerTest, AddingMarksItAndWritesTheWholeList)
{
    Manager()->Load(mData.Write("achievements.xml", AchievementsFile(AchievementEntry("$ACH_A", false) + AchievementEntry("$ACH_B", false))));
    EXPECT_EQ(Add({L"add-achievement", L"$ACH_B"}), "");
    // Only $ACH_B was marked, yet the unearned $ACH_A is in the file as well.
    EXPECT_EQ(ReadBytes(UserFile()), AchievementsFile(AchievementEntry("$ACH_A", false) + AchievementEntry("$ACH_B", true)));
    // Again: written again, the same.
    std::filesystem::remove(UserFile());
    EXPECT_EQ(Add({L"add-achievement", L"$ACH_B"}), "");
    EXPECT_EQ(ReadBytes(UserFile()), AchievementsFile(AchievementEntry("$ACH_A", false) + AchievementEntry("$ACH_B", true)));
}

TEST_F(CAchievementManagerTest, AddingNothingOrAnUnknownNameChangesNothing)
{
    Manager()->Load(mData.Write("achievements.xml", AchievementsFile(AchievementEntry("a", false))));
    // The list holds only a lower-case a, so the "A" case shows that names are compared with
    // regard to case.
    const struct
    {
        std::vector<std::wstring> words;
        std::string printed;
    } cases[] = {
        {{L"add-achievement"}, "usage: add-achievement achievement-name\n"},
        {{L"add-achievement", L"A"}, "Error: achievement \"A\" not found!\n"},
        {{L"add-achievement", L"b"}, "Error: achievement \"b\" not found!\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Add(c.words), c.printed);
        // The list was loaded from the other directory, so a file here could only come from a save
        // by the command.
        EXPECT_FALSE(std::filesystem::exists(UserFile()));
        EXPECT_FALSE(Manager()->GetAchievements()[0].completed);
    }
}

// Each character counts by its low byte, as every console name does.
TEST_F(CAchievementManagerTest, TheNameIsComparedByTheLowByteOfEachCharacter)
{
    Manager()->Load(mData.Write("achievements.xml", AchievementsFile(AchievementEntry("ab", false))));
    // 0x161 has the low byte 0x61, which is 'a', so these two characters match the listed "ab".
    EXPECT_EQ(Add({L"add-achievement", std::wstring(1, static_cast<wchar_t>(0x161)) + L"b"}), "");
    EXPECT_TRUE(Manager()->GetAchievements()[0].completed);
}

// A user directory that cannot hold the file (here: it is a plain file).
TEST_F(CAchievementManagerTest, AFailedSaveSaysSoAndKeepsTheMark)
{
    Manager()->Load(mData.Write("achievements.xml", AchievementsFile(AchievementEntry("a", false))));
    // The user directory is now the path of a plain file, so nothing can be opened beneath it and
    // the save fails.
    CGameOptions::GetSingleton()->mUserDir = mUser.Write("plain", "x");
    const std::string err = Add({L"add-achievement", L"a"});
    EXPECT_NE(err.find("ERROR saving achievements data: couldn't open file for writing: " + (mUser / "plain") +
                       "/achievements.xml"),
              std::string::npos)
        << err;
    EXPECT_EQ(ReadBytes(mUser / "plain"), "x");
    // The mark stays in memory even though it did not reach the disk.
    EXPECT_TRUE(Manager()->GetAchievements()[0].completed);
}

TEST_F(CAchievementManagerTest, EarningIsSilentAndOnlyWritesANewMark)
{
    Manager()->Load(mData.Write("achievements.xml", AchievementsFile(AchievementEntry("a", false))));
    // An unknown name gives no message here, whereas "add-achievement" reports it as an error.
    EXPECT_EQ(StderrOf([] { Manager()->Earn("unknown"); }), "");
    EXPECT_FALSE(std::filesystem::exists(UserFile()));
    EXPECT_EQ(StderrOf([] { Manager()->Earn("a"); }), "");
    EXPECT_EQ(ReadBytes(UserFile()), AchievementsFile(AchievementEntry("a", true)));
    // With the file gone, a second write would show as a new file. Earning a again must not make
    // one, while repeating "add-achievement" does write again.
    std::filesystem::remove(UserFile());
    Manager()->Earn("a");
    EXPECT_FALSE(std::filesystem::exists(UserFile()));
}
