// The story and debug rows that reach the cutscene player, the achievements and
// the frame-rate display, and god mode's words (only "on" and "off", in any
// case, are taken; the cheater's mark only for a typed "on").
#include "CommandTestSupport.h"

#include "../Support/StderrCapture.h"
#include "Achievements/CAchievementManager.h"
#include "CGame.h"
#include "CGameOptions.h"
#include "Console/CConsole.h"
#include "GUI/Cutscene/CCutscenePlayer.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "ResourceManager/CImage.h"
#include "Utils/StringUtils.h"

#include <filesystem>

namespace {

// Each test here runs a command line through Run, gathers what it printed as one string per line,
// and compares that with a Lines value before looking at the game's singletons for the effect. An
// empty Lines therefore means that the command printed nothing.
typedef std::vector<std::string> Lines;

class StoryCommandsTest : public CCommandsTest
{
protected:
    // The user directory is pointed at a scratch folder before any command runs, so an achievement
    // that gets saved lands in mUser. The loaded list holds a single achievement, and the helpers
    // below depend on that.
    void SetUp() override
    {
        CCommandsTest::SetUp();
        Quietly([] { CPlayerManager::GetSingleton(); });
        CGameOptions::GetSingleton()->mUserDir = mUser.Path().string();
        const std::string list = mFiles.Write(
            "achievements.xml", "<root type=\"achievements\"><achievement><name value=\"$ACH_CHEATER\"/></achievement>"
                                "</root>");
        CAchievementManager::GetSingleton()->Load(list);
    }

    // Index 0 is the cheater's entry because SetUp loads a list with nothing else in it; a longer
    // list would need a search by name.
    bool CheaterMarked() const { return CAchievementManager::GetSingleton()->GetAchievements()[0].completed; }
    // Looks in mUser, not in mFiles, where the input list has the same file name and would make
    // this true from the start.
    bool Written() const { return std::filesystem::exists(mUser / "achievements.xml"); }

    ScratchDir mFiles;
    ScratchDir mUser;
};

}  // namespace

TEST_F(StoryCommandsTest, PlayCutsceneWantsAFileAndPlaysIt)
{
    // The flag is static and outlives the test, so the last line puts it back. The checks in
    // between are EXPECT, which carry on after a failure; an ASSERT could return early and leave
    // the flag set.
    System::Resource::CImage::dontLoadDataHack = true;
    EXPECT_EQ(ConsoleLines([&] { Run(L"play-cutscene"); }), Lines{"usage: play-cutscene cutscene-path"});
    const std::string file =
        mFiles.Write("cut.xml", "<root type=\"cutscene\"><showText time=\"0\" duration=\"1\" content=\"x\"/></root>");
    Quietly([&] { Run(L"play-cutscene " + StringUtils::ConvertToWString(file)); });
    EXPECT_TRUE(GUI::CCutscenePlayer::GetSingleton()->IsPlaying());
    EXPECT_TRUE(CGame::GetSingleton()->IsFrozen());
    System::Resource::CImage::dontLoadDataHack = false;
}

TEST_F(StoryCommandsTest, AddAchievementHandsItsWordsOn)
{
    EXPECT_EQ(ConsoleLines([&] { Run(L"add-achievement"); }), Lines{"usage: add-achievement achievement-name"});
    EXPECT_EQ(ConsoleLines([&] { Run(L"add-achievement $ACH_NONE"); }),
              Lines{"Error: achievement \"$ACH_NONE\" not found!"});
    // Checked between the refused name and the accepted one, so that the file found at the end can
    // only come from the accepted one.
    EXPECT_FALSE(Written());
    EXPECT_EQ(ConsoleLines([&] { Run(L"add-achievement $ACH_CHEATER"); }), Lines{});
    EXPECT_TRUE(CheaterMarked());
    EXPECT_TRUE(Written());
}

// Without a word it turns over; "on" switches on and any other word off.
TEST_F(StoryCommandsTest, ShowFpsSwitchesTheDisplay)
{
    CGame* game = CGame::GetSingleton();
    game->SetShowingFps(false);
    // Each row starts from the state the row before it left, so the order matters. "on" comes
    // right before "ON" to make the switch to off visible: unlike god-mode, this command minds the
    // case. The last row says "off" while the display is already off, which a plain toggle would
    // turn on.
    const struct
    {
        const wchar_t* line;
        bool showing;
    } cases[] = {{L"show-fps", true}, {L"show-fps", false}, {L"show-fps on", true}, {L"show-fps yes", false},
                 {L"show-fps on", true}, {L"show-fps ON", false}, {L"show-fps off", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ConsoleLines([&] { Run(c.line); }),
                  Lines{std::string("Showing FPS: ") + (c.showing ? "on" : "off")})
            << StringUtils::ConvertToString(c.line);
        EXPECT_EQ(game->IsShowingFps(), c.showing);
    }
}

// "OFF" once turned god mode on and marked the cheater for good.
TEST_F(StoryCommandsTest, GodModeTakesOnlyOnAndOffInAnyCase)
{
    CPlayerManager* players = CPlayerManager::GetSingleton();
    CPlayer* player = nullptr;
    Quietly([&] { player = players->LoadPlayer(0); });
    ASSERT_NE(player, nullptr);
    // An open console is what makes the command count as typed. It is opened after the ASSERT
    // above, so an early return can't leave it open for later tests.
    CConsole::GetSingleton()->SetVisible(true);
    const struct
    {
        const wchar_t* line;
        Lines printed;
        bool god;
    } cases[] = {
        {L"god-mode OFF", {"immortality lost"}, false},
        {L"god-mode yes", {"usage: god-mode [on|off]"}, false},
        {L"god-mode 0", {"usage: god-mode [on|off]"}, false},
        {L"god-mode Off", {"immortality lost"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConsoleLines([&] { Run(c.line); }), c.printed) << StringUtils::ConvertToString(c.line);
        EXPECT_EQ(player->GetGodMode(), c.god);
    }
    // The four words above must leave no trace, and this has to be checked before "On" runs, as
    // that one sets the mark and writes the file.
    EXPECT_FALSE(CheaterMarked());
    EXPECT_FALSE(Written());

    EXPECT_EQ(ConsoleLines([&] { Run(L"god-mode On"); }), Lines{"immortality acquired"});
    EXPECT_TRUE(player->GetGodMode());
    EXPECT_TRUE(CheaterMarked());
    EXPECT_TRUE(Written());
    CConsole::GetSingleton()->SetVisible(false);
}

// A script or save game runs with the console closed: no mark.
TEST_F(StoryCommandsTest, GodModeFromAScriptLeavesNoMark)
{
    // Without a word the command prints its usage and still switches immortality on. The extra
    // parentheses keep the macro from splitting its argument at the comma inside the braces.
    EXPECT_EQ(ConsoleLines([&] { Run(L"god-mode"); }), (Lines{"usage: god-mode [on|off]", "immortality acquired"}));
    EXPECT_FALSE(CheaterMarked());
}
