// The data check of console lines: each line is held against the usage that
// opens its command's help page, and a tree of data files is searched for the
// lines its quests, dialogs, cutscenes and maps run.
#include "Commands/CConsoleLineChecker.h"

#include "../Support/ScratchDir.h"
#include "../Support/SourceDir.h"
#include "../Support/StderrCapture.h"
#include "Utils/StringUtils.h"

#include <gtest/gtest.h>

namespace {

// Works on a small help file of its own, so the expected results do not move when the shipped help
// texts are edited. The checker reads its usages from these pages: the forms stand before the
// colon, a semicolon starts another command's usage on the same page, and a comma or the word or
// separates alternative forms of one command.
class CConsoleLineCheckerTest : public ::testing::Test
{
protected:
    CConsoleLineCheckerTest()
    {
        mDir.Write("locale/en/console.xml",
                   "<root type=\"locale\">"
                   "<entry><key>MAN_SPAWN_LOOT</key><value>spawn-loot x y: drops a random loot.</value></entry>"
                   "<entry><key>MAN_SPAWN_PHYSICAL</key><value>spawn-physical template [id], template x y or "
                   "template id x y; spawn-physical-rot template [id] x y rotation: makes an object.</value></entry>"
                   "<entry><key>MAN_ADD_XP</key><value>add-xp value [ignore-skill-points] [silent]: xp.</value></entry>"
                   "<entry><key>MAN_SHOW_FPS</key><value>show-fps [on|off]: the frame rate.</value></entry>"
                   "<entry><key>MAN_ECHO</key><value>echo text...: prints the text.</value></entry>"
                   "<entry><key>MAN_CLEAN</key><value>clean: clears the console.</value></entry>"
                   "<entry><key>MAN_LOAD_RESOURCE</key><value>load-resource type name [key value]...: loads."
                   "</value></entry>"
                   "<entry><key>MAN_SHOW_GRAPHICAL_EFFECT</key><value>show-graphical-effect name [id | x y "
                   "[from-id [to-id]]]: shows an effect.</value></entry>"
                   "<entry><key>MAN_TRAIL_PHYSICAL</key><value>trail-physical id [sway [time]]: follows.</value></entry>"
                   "</root>");
    }

    ScratchDir mDir;
};

}  // namespace

TEST_F(CConsoleLineCheckerTest, LinesAreHeldAgainstTheirCommandsUsage)
{
    // Declared before the checker, so that what its constructor writes to stderr is held back too.
    StderrCapture quiet;
    const CConsoleLineChecker checker(mDir / "locale/en");
    // A line fits if any one form takes all its words. Coordinates must be numbers, so spark 1
    // hero fails: 1 as an id leaves hero over, and 1 as x makes hero a bad y. The form with x and
    // y takes spark 1 2 hero boss. Brackets may be left out, dots repeat, so key 1 size 2 makes
    // two pairs while a lone key lacks its value. Words in a choice such as on|off are literal.
    // $REWARD passes where a number is due, since its value is not known yet.
    const struct
    {
        const wchar_t* line;
        bool fits;
    } cases[] = {
        {L"spawn-loot 8.5 5.4", true},
        // A template where the position goes, and one word too many.
        {L"spawn-loot data/loots/health-potion.xml 8.5 5.4", false},
        {L"spawn-loot 8.5", false},
        {L"spawn-physical data/loots/health-potion.xml 8.5 5.4", true},
        {L"spawn-physical data/loots/health-potion.xml elder", true},
        {L"spawn-physical data/loots/health-potion.xml potion 8.5 5.4", true},
        {L"spawn-physical data/loots/health-potion.xml potion 8.5 5.4 90", false},
        {L"spawn-physical-rot t.xml potion 8.5 5.4 90", true},
        {L"spawn-physical-rot t.xml 8.5 5.4 90", true},
        {L"spawn-physical-rot t.xml 8.5 5.4", false},
        {L"add-xp 300", true},
        {L"add-xp 300 ignore-skill-points silent", true},
        {L"add-xp lots", false},
        {L"add-xp $REWARD", true},
        {L"show-fps", true},
        {L"show-fps on", true},
        {L"show-fps maybe", false},
        {L"echo", false},
        {L"echo one two three", true},
        {L"clean", true},
        {L"clean now", false},
        {L"load-resource image a.png", true},
        {L"load-resource image a.png key 1 size 2", true},
        {L"load-resource image a.png key", false},
        {L"show-graphical-effect spark", true},
        {L"show-graphical-effect spark hero", true},
        {L"show-graphical-effect spark 1 2 hero boss", true},
        {L"show-graphical-effect spark 1 hero", false},
        {L"trail-physical hero 0.5 2", true},
        {L"trail-physical hero slowly", false},
        {L"\"spawn-loot\" 1 2", true},
        {L"no-such-command 1 2", false},
    };
    // An empty answer means that the line fits; otherwise the text gives the reason.
    for (const auto& c : cases)
        EXPECT_EQ(checker.Check(c.line).empty(), c.fits) << StringUtils::ConvertToString(c.line) << ": "
                                                          << checker.Check(c.line);
    EXPECT_EQ(checker.Check(L"spawn-loot data/loots/health-potion.xml 8.5 5.4"),
              "does not fit the usage spawn-loot x y");
    // Only the asked command's form comes back from the page it shares with spawn-physical, and
    // the form ends in a newline.
    EXPECT_EQ(checker.UsageOf(L"spawn-physical-rot"), "spawn-physical-rot template [id] x y rotation\n");
}

// Quest actions and the console effects of maps, dialogs and cutscenes are
// checked, each line of a console effect on its own; other files are not.
TEST_F(CConsoleLineCheckerTest, TheTreeCheckNamesEveryLineThatDoesNotFitWithItsFile)
{
    mDir.Write("data/plot/reward.xml",
               "<root type=\"quest\"><node><id>1</id><action>add-xp 300</action>\n"
               "<action>spawn-loot data/loots/health-potion.xml 8.5 5.4</action></node></root>");
    // The brackets and the comment are part of the script and must not be reported, and spawn-loot
    // 1 2 fits. Only the show-fps line counts as an error.
    mDir.Write("data/maps/town.xml",
               "<map><region name=\"r\"><effect-on-enter type=\"console\"><text>\n[\n# a comment\nspawn-loot 1 2\n"
               "show-fps sometimes\n]\n</text></effect-on-enter></region></map>");
    // One word too many for clean, which takes none; this is the third error. The ability and the
    // achievement below hold the same bad text, so a checker that read them would count more.
    mDir.Write("data/dialogs/elder.xml",
               "<root type=\"dialog\"><node><effect type=\"console\"><text>clean up</text></effect></node></root>");
    mDir.Write("data/cutscene/end.xml",
               "<root type=\"cutscene\"><effect type=\"console\"><text>echo the end</text></effect></root>");
    // An ability is no story data, and a quest of another kind's word is none either.
    mDir.Write("data/abilities/bolt.xml",
               "<root type=\"ability\"><effect type=\"console\"><text>clean up</text></effect></root>");
    mDir.Write("data/plot/not-a-quest.xml", "<root type=\"achievement\"><action>clean up</action></root>");
    const CConsoleLineChecker checker(mDir / "locale/en");
    int errors = 0;
    const std::string printed = StderrOf([&] { errors = checker.CheckTree(mDir / "data"); });
    // One each from the quest, the map and the dialog.
    EXPECT_EQ(errors, 3) << printed;
    EXPECT_NE(printed.find("ERROR: " + (mDir / "data/plot/reward.xml") +
                           ", line 2: the console line `spawn-loot data/loots/health-potion.xml 8.5 5.4' does not "
                           "fit the usage spawn-loot x y"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("the console line `show-fps sometimes' does not fit the usage show-fps [on|off]"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("data/dialogs/elder.xml"), std::string::npos) << printed;
    // Looks for the file name followed by the word line, the shape of a reported error, so another
    // mention of the file would not fail the test.
    EXPECT_EQ(printed.find("bolt.xml, line"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("not-a-quest.xml, line"), std::string::npos) << printed;
}

// Every line that the shipped data runs fits, and every help page's usage
// reads: a page that no form could be read from would let any line pass.
TEST(CConsoleLineCheckerShipped, EveryShippedConsoleLineFitsItsUsage)
{
    // The tree is named by the relative path data, so the working directory must be the source
    // directory before the check starts.
    ScopedWorkingDir source(SourceDir());
    StderrCapture captured;
    const CConsoleLineChecker checker;
    const int errors = checker.CheckTree("data");
    // Taken before the first expectation, so that a failure can show which lines were reported.
    const std::string printed = captured.Take();
    EXPECT_EQ(errors, 0) << printed;
    // No errors alone would prove little if a usage had not been read, so these commands must each
    // have one.
    for (const wchar_t* command : {L"spawn-loot", L"spawn-physical", L"spawn-physical-rot", L"add-xp", L"add-score",
                                   L"define-quest-flag", L"play-cutscene", L"add-achievement", L"spawn-weapon"})
        EXPECT_FALSE(checker.UsageOf(command).empty()) << StringUtils::ConvertToString(command);
}
